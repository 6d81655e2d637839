// The cash listing window as the counter meets it: run from the main window's catalogue, its
// dates typed, its output chosen and "&Correcto" clicked; what went to the printers read from
// the recorded report output.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/claves_ventanas.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/informes_datos.h"
#include "app/reloj.h"
#include "counter/gui/registro_mostrador.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/gui/dialogo_modal.h"
#include "tests/support/mensajero_guion.h"
#include "tests/support/salida_grabada.h"

// Runs the real cash listing against two cash rows, with the printers replaced by a recorder that
// notes each call and the text sent.
class ListCajaTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        if (HasFatalFailure()) return;
        // Fixes "today", which the window proposes in both dates, to the day of the second cash
        // row. The first row is in the year before, so only a wider range takes in both.
        Reloj::Fijar(QDateTime(QDate(2025, 1, 3), QTime(20, 0)));
        InstalarSalidaInformes(&salida_, {});
        ASSERT_TRUE(
            TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", "Tickets", "Tiquets"));
        RegistrarMostrador(catalogo_);
        Sql("INSERT INTO Caja (Fecha, Concepto, Fpago, Cobros, Cerrado) VALUES "
            "('2024-12-30', 'COBRO DICIEMBRE', 1, 15, 'N')");
        Sql("INSERT INTO Caja (Fecha, Concepto, Fpago, Pagos, Cerrado) VALUES "
            "('2025-01-03', 'PAGO ENERO', 1, 4.5, 'N')");
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so it is taken out of use before it is
        // destroyed.
        InstalarSalidaInformes(nullptr, {});
        Reloj::Soltar();
        EntornoDatos::TearDown();
    }

    // Runs the listing as the menu does, with `rellenar` done in the window before OK.
    bool Listar(std::function<void(QWidget*)> rellenar) {
        // Armed before the order is run, because the order opens the window and the function must
        // already be waiting to fill it in and accept it.
        AlAbrirseDialogo(
            [rellenar](QWidget* d) {
                rellenar(d);
                QTest::mouseClick(d->findChild<QPushButton*>("BotonCorrecto"), Qt::LeftButton);
            },
            "TListCaja");
        return catalogo_.BuscarOrden(Ventanas::TListCaja)(nullptr);
    }
    static void Fechas(QWidget* d, QDate desde, QDate hasta) {
        d->findChild<QDateEdit*>("EditDesde")->setDate(desde);
        d->findChild<QDateEdit*>("EditHasta")->setDate(hasta);
    }

    TCatalogoVentanas catalogo_;
    SalidaGrabada salida_;
};

TEST_F(ListCajaTest, AbreConHoyEnLasDosFechasYVisualizarElegido) {
    QStringList visto;
    Listar([&](QWidget* d) {
        // Collected inside the window and compared after it has closed. Had it not opened, the
        // list would be empty and the comparison would fail.
        visto << d->windowTitle()
              << d->findChild<QDateEdit*>("EditDesde")->date().toString("dd/MM/yyyy")
              << d->findChild<QDateEdit*>("EditHasta")->date().toString("dd/MM/yyyy")
              << d->findChild<QGroupBox*>("eImprimir")->title();
        for (QRadioButton* r : d->findChildren<QRadioButton*>())
            visto << r->text() + (r->isChecked() ? " *" : "");
    });
    EXPECT_EQ(visto, QStringList({"LISTADO DE CAJA", "03/01/2025", "03/01/2025", " Imprimir por ",
                                  "Visualizar / Impresora *", "Tickets"}));
    // Today has the payment out: it is shown in the preview.
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
}

TEST_F(ListCajaTest, TicketsImprimeElRangoEnLaImpresoraDeTickets) {
    EXPECT_TRUE(Listar([](QWidget* d) {
        Fechas(d, QDate(2024, 12, 28), QDate(2025, 1, 3));
        // The last radio button is "Tickets", in the order the opening test lists them.
        d->findChildren<QRadioButton*>().last()->setChecked(true);
    }));
    // The printer name is the one SetUp wrote in the ini file, which shows that the listing reads
    // it from there.
    ASSERT_EQ(salida_.llamadas, QStringList({"imprimir Tiquets"}));
    EXPECT_TRUE(salida_.texto.contains("COBRO DICIEMBRE"));
    EXPECT_TRUE(salida_.texto.contains("PAGO ENERO"));
    EXPECT_EQ(msg_->Cuantos(), 0);
}

TEST_F(ListCajaTest, DesdeDespuesDeHastaDiceQueNoHayNadaQueImprimir) {
    // No date can be on or after 3 January 2025 and also on or before 28 December 2024, so the
    // listing is empty although both rows exist.
    Listar([](QWidget* d) { Fechas(d, QDate(2025, 1, 3), QDate(2024, 12, 28)); });
    EXPECT_EQ(msg_->Textos(), QStringList({" No existen registros que imprimir "}));
    EXPECT_TRUE(salida_.llamadas.isEmpty());
}
