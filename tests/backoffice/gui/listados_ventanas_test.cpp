// The listings as the shop meets them, offscreen over a real company: the date dialogs and what
// they start with, Enter in a date box, the output and order chosen, "Impresión" of the master
// data (also from a list's " Imprimir "), the tickets of one customer, and the end of day from
// the main window: four ticket-printer listings and no dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/gui/catalogo_ventanas.h"
#include "app/reloj.h"
#include "app/shell/gui/main.h"
#include "app/shell/gui/registro_ventanas.h"
#include "app/shell/servicios_main_datos.h"
#include "backoffice/gui/mant_peticion_fechas_con_orden.h"
#include "backoffice/gui/mant_tickets_cliente.h"
#include "backoffice/gui/mant_tickets_emitidos.h"
#include "backoffice/gui/registro_listados.h"
#include "backoffice/reports.h"
#include "tests/counter/entorno_impresion.h"
#include "tests/masterdata/gui/dialogo_modal.h"
#include "tests/support/gui/pasos_ventana.h"

// The fixture fixes the clock, seeds a small shop and records print output. Dialogs are driven by
// functions queued with AlAbrir before the command that opens them, and their checks run inside
// that command.
class ListadosVentanasTest : public EntornoImpresion {
  protected:
    void SetUp() override {
        EntornoImpresion::SetUp();
        // A skip or fatal failure in the base only leaves the base function, so it has to be
        // tested here before touching the data.
        if (IsSkipped() || HasFatalFailure()) return;
        // The dates expected below rest on this fixed today, 7 June 2024; TearDown releases the
        // clock again.
        Reloj::Fijar(QDateTime(QDate(2024, 6, 7), QTime(20, 30)));
        // The global points at a member of this fixture, so TearDown must null it before the
        // object dies.
        Reports = &reports_;
        // The second name is the one that shows up in the recorded jobs, as "imprimir Tiquets".
        Impresora("Tickets", "Tiquets");
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (1, 'Azul')");
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (8, 'MARÍA NÚÑEZ'), (12, 'Luis')");
        // Ticket 121 is María's with the Camisa, and 122 is Luis's with the Pantalón. Tests use
        // one garment's name to tell whose lines were listed, so keep the pairs apart.
        Sql("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total) VALUES "
            "(121, '2024-06-07', 8, 'MARÍA NÚÑEZ', 19.5), (122, '2024-06-07', 12, 'Luis', 3)");
        Sql("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Cantidad, Precio, Total) "
            "VALUES (121, '2024-06-07', 'CAM', 'Camisa', 1, 19.5, 19.5), "
            "(122, '2024-06-07', 'PAN', 'Pantalón', 1, 3, 3)");
        // The row was inserted by plain SQL, so the table object has to be refreshed to see it.
        Datos->tbColor->Refresh();
    }
    void TearDown() override {
        // Checks written inside a dialog function are silently skipped if the dialog never opens;
        // this count turns that into a failure.
        EXPECT_EQ(pendientes_, 0) << "a dialog the test waited for never opened";
        delete guias_;
        // The main window was built on *servicios_, so it is destroyed before the services.
        ventana_.reset();
        servicios_.reset();
        Reports = nullptr;
        Reloj::Soltar();
        EntornoImpresion::TearDown();
    }

    // `f` runs on the modal dialog the next command opens.
    void AlAbrir(std::function<void(QDialog*)> f) {
        // Raised when queued and lowered before f runs, so a failed check inside f does not also
        // count as a dialog that never opened.
        ++pendientes_;
        AlAbrirDialogo(guias_, [this, f](QDialog* d) {
            --pendientes_;
            f(d);
        });
    }
    // An unknown key records a failure and returns false without calling an empty function. A
    // cancelled command returns false too, so the recorded failure is what tells the two apart.
    bool Orden(const char* clave) {
        const TCatalogoVentanas::Orden o = catalogo_.BuscarOrden(clave);
        EXPECT_TRUE(o) << clave;
        return o && o(nullptr);
    }
    int Trabajos(const QString& impresora) const {
        return int(salida_.llamadas.count("imprimir " + impresora));
    }

    TReports reports_;
    TCatalogoVentanas catalogo_;
    std::unique_ptr<ServiciosMainDatos> servicios_;
    std::unique_ptr<TMain> ventana_;
    QObject* guias_ = new QObject;
    int pendientes_ = 0;
    bool finDelDia_ = false;
};

// The TEST_P bodies run once per engine listed here, at present SQLite alone.
INSTANTIATE_TEST_SUITE_P(, ListadosVentanasTest, ::testing::Values(Motor::SQLite),
                         NombreMotorDatos);

TEST_P(ListadosVentanasTest, ElDialogoDeFechasEmpiezaHoyYEnterSoloPasaDeCaja) {
    TMantPeticionFechasConOrden d;
    d.Orden()->addItems({"Uno", "Dos"});
    // The second order is chosen before showing, so the 0 expected below proves that showing the
    // dialog goes back to the first.
    d.Orden()->setCurrentIndex(1);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.Desde(), QDate(2024, 6, 7));
    EXPECT_EQ(d.Hasta(), QDate(2024, 6, 7));
    EXPECT_EQ(d.OrdenElegido(), 0);
    EXPECT_EQ(d.Titulo()->text(), "TICKETS PENDIENTE DE COBRO");
    EXPECT_EQ(d.Salida()->findChildren<QRadioButton*>().size(), 3);
    EXPECT_EQ(Hijo<QRadioButton>(&d, "Salida2")->text(), "Fichero EXCEL");
    d.EditDesde()->setFocus();
    QTest::keyClick(d.EditDesde(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.EditHasta());
    // Key_Enter is the keypad key and Key_Return the main one, so the two calls cover both.
    QTest::keyClick(d.EditHasta(), Qt::Key_Enter);
    EXPECT_TRUE(d.isVisible());
    // Zero is also the result of a rejected dialog, which is why visibility is checked as well.
    EXPECT_EQ(d.result(), 0);
}

TEST_P(ListadosVentanasTest, ElListadoPideFechasOrdenYSalida) {
    // The lambda reads finDelDia_ when it is called, not now; it stays false here, and the
    // listings ask through their dialog.
    RegistrarListados(catalogo_, [this] { return finDelDia_; });
    // Marks both lines as delivered on the fixed today, inside the range the dialog starts with.
    Sql("UPDATE Lineas SET Entregado = '2024-06-07'");
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Relación de prendas entregadas"));
        EXPECT_EQ(Hijo<QLabel>(d, "Titulo")->text(),
                  QString::fromUtf8("RELACIóN DE PRENDAS ENTREGADAS"));
        auto* orden = Hijo<QComboBox>(d, "eOrden");
        ASSERT_EQ(orden->count(), 4);
        EXPECT_EQ(orden->currentText(), "Fecha");
        EXPECT_EQ(Hijo<QGroupBox>(d, "Salida")->findChildren<QRadioButton*>().size(), 1);
        orden->setCurrentIndex(3);  // by name: Luis before María
        Clic(d, "bCorrecto");
    });
    EXPECT_TRUE(Orden("mRelPrendasEntregadas"));
    ASSERT_EQ(salida_.vistas.size(), 1);
    const QString texto = salida_.vistas.first();
    // Camisa has the lower ticket and was inserted first, so Pantalón ahead of it reflects the
    // order picked in the dialog.
    EXPECT_LT(texto.indexOf(QString::fromUtf8("Pantalón")), texto.indexOf("Camisa"))
        << texto.toStdString();

    // Cancelling prints nothing.
    AlAbrir([](QDialog* d) { Clic(d, "bCancelar"); });
    EXPECT_FALSE(Orden("MenuPrendasPtes"));
    // The single entry is the preview from the first listing; the cancelled one added none.
    EXPECT_EQ(salida_.llamadas, QStringList("previsualizar Listados-HP"));
}

TEST_P(ListadosVentanasTest, LosMaestrosSeImprimenDesdeImpresionYDesdeSuLista) {
    RegistrarVentanas(catalogo_);
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "TImpresion");
        EXPECT_EQ(d->windowTitle(), "Imprimir Colores");
        EXPECT_TRUE(Hijo<QRadioButton>(d, "Salida0")->isChecked());
        // Salida1 sends the listing to the ticket printer; leaving Salida0 checked, as the list
        // does below, gives a preview.
        Hijo<QRadioButton>(d, "Salida1")->setChecked(true);
        Clic(d, "bCorrecto");
    });
    EXPECT_TRUE(Orden("MenuColores1"));
    EXPECT_EQ(salida_.llamadas, QStringList("imprimir Tiquets"));
    EXPECT_TRUE(salida_.texto.contains("Azul")) << salida_.texto.toStdString();

    // The colour list's " Imprimir " runs the same listing.
    std::unique_ptr<QWidget> lista(catalogo_.Hija("TGridColores")());
    // The catalogue hands back a factory, and the widget it makes is owned by the unique_ptr.
    ASSERT_NE(lista, nullptr);
    lista->resize(900, 500);
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "TImpresion");
        Clic(d, "bCorrecto");
    });
    Clic(lista.get(), "BImprimir");
    // The log still holds the earlier print job, so just the last entry is compared.
    EXPECT_EQ(salida_.llamadas.last(), "previsualizar Listados-HP");
}

TEST_P(ListadosVentanasTest, LosTicketsDeUnCliente) {
    TMantTicketsCliente v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // The first customer to start with; another number shows its name; a wrong one none.
    EXPECT_EQ(Hijo<QLineEdit>(&v, "EditCliente")->text(), "8");
    EXPECT_EQ(Hijo<QLineEdit>(&v, "EditNombre")->text(), QString::fromUtf8("MARÍA NÚÑEZ"));
    Teclear(&v, "EditCliente", "99");
    EXPECT_EQ(Hijo<QLineEdit>(&v, "EditNombre")->text(), "");
    // No customer 99 exists, so there is no name and nothing to accept.
    EXPECT_FALSE(Hijo<QPushButton>(&v, "bCorrecto")->isEnabled());
    Teclear(&v, "EditCliente", "12");
    EXPECT_EQ(Hijo<QLineEdit>(&v, "EditNombre")->text(), "Luis");

    // A query that fails gives the buttons back and keeps the window.
    Sql("ALTER TABLE Lineas RENAME TO LineasFuera");
    // With the table renamed the query fails while its rows stay intact, so renaming it back lets
    // the same window succeed on the next click.
    Clic(&v, "bCorrecto");
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(Hijo<QPushButton>(&v, "bCorrecto")->isEnabled());
    EXPECT_TRUE(Hijo<QPushButton>(&v, "bCancelar")->isEnabled());
    EXPECT_EQ(msg_->Cuantos(), 1);
    Sql("ALTER TABLE LineasFuera RENAME TO Lineas");

    Clic(&v, "bCorrecto");
    EXPECT_FALSE(v.isVisible());
    ASSERT_EQ(salida_.vistas.size(), 1);
    EXPECT_TRUE(salida_.vistas.first().contains("CLIENTE : 12 Luis"));
    EXPECT_TRUE(salida_.vistas.first().contains(QString::fromUtf8("Pantalón")));
    // The Camisa is on ticket 121, which belongs to customer 8.
    EXPECT_FALSE(salida_.vistas.first().contains("Camisa"));
}

TEST_P(ListadosVentanasTest, LosTicketsEmitidosEnLaImpresoraDeTickets) {
    // Dated the day before the fixed today and filed under customer 8 like ticket 121, so the name
    // "Ayer" on the ticket is what shows whether it slipped in.
    Sql("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total) VALUES "
        "(120, '2024-06-06', 8, 'Ayer', 1)");
    TMantTicketsEmitidos v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.windowTitle(), "Listado de tickets emitidos");
    EXPECT_EQ(v.Titulo()->text(), "LISTADO DE TICKETS EMITIDOS");
    EXPECT_EQ(v.Desde(), QDate(2024, 6, 7));
    Hijo<QRadioButton>(&v, "Salida1")->setChecked(true);
    Clic(&v, "bCorrecto");
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(salida_.llamadas, QStringList("imprimir Tiquets"));
    EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8("MARÍA NÚÑEZ")));
    EXPECT_FALSE(salida_.texto.contains("Ayer")) << salida_.texto.toStdString();
}

TEST_P(ListadosVentanasTest, SinClientesNoSePuedeAceptar) {
    Sql("DELETE FROM Clientes");
    TMantTicketsCliente v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(Hijo<QLineEdit>(&v, "EditCliente")->text(), "");
    // With no customers there is no first number to start with, so the window opens with accepting
    // disabled.
    EXPECT_FALSE(Hijo<QPushButton>(&v, "bCorrecto")->isEnabled());
}

TEST_P(ListadosVentanasTest, ElFinDelDiaSonCuatroListadosEnLaImpresoraDeTickets) {
    RegistrarVentanas(catalogo_);
    servicios_ = std::make_unique<ServiciosMainDatos>(*Datos, nullptr);
    ventana_ = std::make_unique<TMain>(*servicios_, catalogo_);
    ventana_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
    // Any dialog that opened would be told here, and closed.
    bool dialogo = false;
    // Called directly and not through AlAbrir: no dialog is expected, and a pending count would
    // make TearDown fail.
    AlAbrirDialogo(guias_, [&](QDialog*) { dialogo = true; });
    // The yes is scripted before the action is triggered, for questions asked through the message
    // boxes.
    msg_->ResponderSi();
    ventana_->findChild<QAction*>("mFinDia")->trigger();
    // Runs the event loop for a moment so that a dialog opened late would still be noticed.
    QTest::qWait(30);
    EXPECT_FALSE(dialogo);
    // Four equal entries and nothing else, so this also rules out a preview or a job on another
    // printer.
    EXPECT_EQ(salida_.llamadas, QStringList(4, "imprimir Tiquets"));
    // Must be fatal, because the lines below index the four texts. They also fix the order in
    // which the listings come out.
    ASSERT_EQ(salida_.textos.size(), 4);
    EXPECT_TRUE(salida_.textos[0].contains("LISTADO ALBARANES EMITIDOS"));
    EXPECT_TRUE(salida_.textos[0].contains("07/06/2024"));
    EXPECT_TRUE(salida_.textos[1].contains("LISTADO DE CAJA"));
    EXPECT_TRUE(salida_.textos[2].contains("LISTADO POR FOMAS DE PAGO"));
    EXPECT_TRUE(salida_.textos[3].contains("VENTAS POR ARTICULOS"));
    // The end-of-day state has to be switched off again once the listings are done.
    EXPECT_FALSE(ventana_->FinDelDia());
}
