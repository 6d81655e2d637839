// The collection, payment-out, invoice and reprint windows as the counter meets them, offscreen
// over a real company: amounts typed, buttons clicked, and what the cash book, the tickets and
// the invoices hold afterwards, what the drawer got, what was printed and what the user was told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/gui/catalogo_ventanas.h"
#include "app/informes_datos.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/gui/form_facturar.h"
#include "counter/gui/form_repetir.h"
#include "counter/gui/grid_tickets.h"
#include "counter/gui/mant_control_cobros.h"
#include "counter/gui/mant_control_pagos.h"
#include "counter/gui/registro_mostrador.h"
#include "counter/impresora_datos.h"
#include "platform/db/tabla.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "platform/rawprint/sumidero_raw.h"
#include "platform/report/exportar_texto.h"
#include "platform/report/salida_informe.h"
#include "tests/platform/report/paginas_prueba.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/mensajero_guion.h"

namespace {

// Drives the counter's windows with real key and mouse events and compares the result with the
// database rows, a recorder of report output and the raw sink of the ticket printer. The fixture
// seeds rows by direct SQL, so the shared datasets have to be refreshed before a window relies on
// them. A window built by the test is shown with Mostrar; one opened by a command blocks in its
// own event loop, so an AlAbrirse has to be armed before the key that opens it. The gestures end
// by running pending events through this helper, which lets the checks that follow see their
// effect.
void Esperar() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The printers of the station: every report run is kept, with its text.
class SalidaGrabada : public SalidaInforme {
  public:
    // The two names differ from each other so that an entry in llamadas tells whether a report
    // went to the default printer or to the one SetUp configures for tickets.
    QStringList ImpresorasInstaladas() const override { return {"Listados-HP", "Tiquets"}; }
    QString ImpresoraPredeterminada() const override { return "Listados-HP"; }
    // Reports success without touching the error string, so windows follow the path of a print
    // that worked. One call adds one entry to llamadas and one to textos, which is how the tests
    // count copies.
    bool Imprimir(const PaginasInforme& i, const QString& impresora, QString*) override {
        llamadas << "imprimir " + impresora;
        textos << Texto(i);
        return true;
    }
    // Returns at once instead of opening a preview window, so a test that invoices or reprints
    // does not stop here.
    void Previsualizar(const PaginasInforme& i, const QString& impresora) override {
        llamadas << "previsualizar " + impresora;
        textos << Texto(i);
    }
    // Adds no text, so the entries of llamadas and textos share their indexes only while no design
    // has been asked for.
    void Disenar(const DisenoInforme&, const QString&, const ContextoInforme&) override {
        llamadas << "disenar";
    }
    QStringList llamadas;
    QStringList textos;
};

// Runs `guion` on the next modal window of type T that opens while it lives; the window is
// cancelled afterwards if the script left it open.
template <typename T>
class AlAbrirse {
  public:
    // A modal window blocks the code that opened it, but its event loop still delivers timer
    // events, and that is how the script gets in. The object must exist before the window is
    // opened and stay alive until it closes, as the lambda uses its members.
    explicit AlAbrirse(std::function<void(T&)> guion) : guion_(std::move(guion)) {
        reloj_.setInterval(5);
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            // No modal window yet, one of another type or one still hidden: leave the timer
            // running and look again in 5 ms.
            if (!w || !w->isVisible()) return;
            // Stopped before the script because the script runs the event loop itself; another
            // timeout there would start it a second time on the same window.
            reloj_.stop();
            // Records that the window appeared, and is set before the script runs, so Hecho()
            // speaks of the opening and not of what the script checked.
            hecho_ = true;
            // The keys typed go where the focus is: the window must be the active one.
            w->activateWindow();
            QApplication::setActiveWindow(w);
            if (QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) guion_(*w);
            // Without this a script that leaves the window open would keep the opener blocked and
            // the test would hang.
            if (w->isVisible()) w->reject();
        });
        reloj_.start();
    }
    // Also used for the opposite check: it stays false when a command was expected to open no
    // window.
    bool Hecho() const { return hecho_; }

  private:
    std::function<void(T&)> guion_;
    QTimer reloj_;
    bool hecho_ = false;
};

// Finds the button by its object name, not its caption. A missing one fails the test, but the
// assertion returns from this helper alone and the caller goes on.
void Clic(QWidget* w, const char* boton) {
    auto* b = w->findChild<QPushButton*>(boton);
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
    Esperar();
}

}  // namespace

// Holds the two fake outputs as members, so they are alive for the whole test body and for
// TearDown.
class CobrosVentanasTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        // A fatal assertion in the base SetUp returns from that function only; without this check
        // the inserts below would run with no usable company.
        if (HasFatalFailure()) return;
        // Fixed so that the dates the windows propose can be compared as text: 06/05/2024 on
        // screen, 2024-05-06 in the tables.
        Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        InstalarImpresoraTicket(sumidero_.Fabrica());
        InstalarSalidaInformes(&salida_, {});
        // The tickets printer is deliberately not the default one, so a voucher sent to the wrong
        // printer shows up in llamadas.
        ASSERT_TRUE(
            TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", "Tickets", "Tiquets"));
        // The payment types are compared by position too: the first is the one the collection
        // window proposes, and index 1 of its combo is type 2, the card.
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Efectivo', 'C')");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (2, 'Tarjeta', 'T')");
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        Sql("INSERT INTO Clientes (Numero, Nombre, Dni) VALUES (7, 'ANA', '12345678Z')");
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (8, 'LUIS')");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (1, 'V1', 'A', 0)");
    }
    void TearDown() override {
        // Unhooks the recorder before this object goes away, since what was installed is a pointer
        // to its member salida_.
        InstalarSalidaInformes(nullptr, {});
        InstalarImpresoraTicket();
        EntornoDatos::TearDown();
    }

    // Writes the row behind the dataset's back, so tbTickets needs a Refresh to see it. The name
    // is 'ANA' whatever the customer number. QString::arg writes doubles with a decimal point
    // whatever the locale, as SQL needs.
    void Ticket(int numero, double total, double entregado = 0, int cliente = 7, int dto = 0) {
        Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, Entregado, Dto, "
                    "Vendedor, Cerrado) VALUES (%1, '2024-05-06', %2, 'ANA', %3, %4, %5, 1, 'N')")
                .arg(numero)
                .arg(cliente)
                .arg(total)
                .arg(entregado)
                .arg(dto));
    }
    // The quantity is 1, so the same figure serves as price and total; arg replaces both uses of
    // %3, and both of %2, in one go.
    void Linea(int ticket, const QString& articulo, double total) {
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Descripcion, Cantidad, Precio, Total) "
                    "VALUES (%1, '%2', 'Prenda %2', 1, %3, %3)")
                .arg(ticket)
                .arg(articulo)
                .arg(total));
    }
    // Makes the ticket the current record of the shared dataset, which is where the collection
    // window takes its ticket from. The refresh has to come first or a row just inserted by SQL
    // would not be found.
    void EnTicket(int numero) {
        Datos->tbTickets->Refresh();
        ASSERT_TRUE(Datos->tbTickets->FindKey({numero}));
    }
    // With no condition it counts the whole table.
    int Filas(const QString& tabla, const QString& donde = "1 = 1") {
        return Valor(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde)).toInt();
    }
    // Counts from the start of the test, not from the last call, so a test that opens the drawer
    // several times compares totals or takes a difference.
    int Cajones() {
        int n = 0;
        for (const SumideroRaw::Documento& d : sumidero_.Documentos())
            n += d.titulo == "Abriendo Cajon";
        return n;
    }
    // Goes through the dataset rather than SQL, so the current company record in memory changes
    // along with the table. The tests use it to switch between a port that gives a payment voucher
    // and one that does not.
    void PuertoTickets(const QString& tipoimp) {
        TTabla& emp = *Datos->tbEmp;
        ASSERT_TRUE(emp.Locate("Empresa", {1}, loTodasLasFilas));
        emp.Edit();
        emp.FieldByName("tipoimp").SetAsString(tipoimp);
        emp.Post();
    }
    static void Mostrar(QWidget& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        Activar(w);
    }
    // Keyboard focus belongs to the active window, so typing before activation is complete could
    // be lost.
    static void Activar(QWidget& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        Esperar();
    }
    // A key of the window's commands, pressed where the focus is.
    static void Pulsar(QWidget& ventana, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Activated again on each call because a modal window closed since the last key may have
        // taken the activation with it.
        Activar(ventana);
        QWidget* foco = QApplication::focusWidget();
        // Sent to the focused box, as a real key press would be; the window itself receives it
        // when nothing has the focus.
        QTest::keyClick(foco ? foco : &ventana, k, m);
        Esperar();
    }
    // Replaces what the box holds and leaves it with Tab.
    static void Teclear(QLineEdit* e, const QString& texto) {
        // The final Tab matters as much as the text: the windows react when the box is left,
        // working out the change, opening the drawer, reloading a list or complaining about the
        // value.
        e->setFocus();
        e->selectAll();
        // keyClicks with an empty text sends nothing, so the selected content has to be deleted
        // explicitly.
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        Esperar();
    }

    SumideroRaw sumidero_;
    SalidaGrabada salida_;
};

// What is pending is total less entregado, and the cash row holds at most that. First case: 25 -
// 10 leaves 15, 20 is typed, so 15 goes to cash, 5,00 is change and the ticket ends with 25 handed
// over. Refunds run the same way with the sign reversed.
TEST_F(CobrosVentanasTest, ElCobroReservaLoPendienteYDevuelveElCambio) {
    struct Caso {
        const char* nombre;
        double total, entregado;
        const char* tecleado;  // null leaves the amount the window proposes
        const char* cambio;
        std::optional<double> enCaja;  // the cash row, none for no row
        double entregadoFinal;
        bool aceptado;
        int cajones;  // drawers opened by leaving the amount
    } casos[] = {
        {"paga de más", 25, 10, "20", "5,00", 15, 25, true, 1},
        {"paga una parte", 25, 10, "10", "0,00", 10, 20, true, 1},
        {"no paga nada", 25, 10, "0", "0,00", std::nullopt, 10, true, 0},
        {"devolución propuesta", -5, 0, nullptr, "0,00", -5, -5, true, 0},
        {"devuelve una parte", -5, 0, "-3", "0,00", -3, -3, true, 1},
        {"entrega negativa en un albarán a cobrar", 15, 0, "-10", "0,00", std::nullopt, 0, false,
         0},
    };
    // A new number per case gives each its own concept text, which is the key used below to find
    // its cash row.
    int numero = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Messages pile up in the script, so an earlier case could otherwise satisfy the check for
        // the refused one.
        msg_->Limpiar();
        const int ticket = ++numero;
        Ticket(ticket, c.total, c.entregado);
        EnTicket(ticket);
        const int cajones = Cajones();
        TMantControlCobros w(*Datos);
        Mostrar(w);
        auto* entrega = w.editSuEntrega();
        EXPECT_EQ(w.findChild<QLineEdit*>("EditConcepto")->text(),
                  "Cobrado alb. nº " + QString::number(ticket));
        EXPECT_EQ(w.findChild<QLineEdit*>("EditFecha")->text(), "06/05/2024");
        EXPECT_EQ(w.findChild<QComboBox*>("EditFPago")->currentText(), "Efectivo");
        // In the case with nothing typed the amount box is never left, which is why that refund is
        // expected to open no drawer here while the typed -3 does.
        if (c.tecleado) {
            Teclear(entrega, c.tecleado);
        } else {
            EXPECT_EQ(entrega->text(), "-5,00");
            EXPECT_TRUE(w.chkTicket()->isChecked()) << "a refund proposes its final ticket";
        }
        EXPECT_EQ(w.findChild<QLineEdit*>("editCambio")->text(), c.cambio);
        // Measured before OK is clicked, so it covers the leaving of the amount alone.
        EXPECT_EQ(Cajones() - cajones, c.cajones);
        Clic(&w, "bCorrecto");
        EXPECT_EQ(w.result() == QDialog::Accepted, c.aceptado);
        EXPECT_EQ(w.isVisible(), !c.aceptado);
        const QString donde = QString("Concepto = 'Cobrado alb. nº %1'").arg(ticket);
        // Paying 0 is accepted but leaves no cash row; the refused amount leaves none either, and
        // the window's state tells the two apart.
        EXPECT_EQ(Filas("Caja", donde), c.enCaja ? 1 : 0);
        if (c.enCaja) {
            EXPECT_DOUBLE_EQ(Valor("SELECT Cobros FROM Caja WHERE " + donde).toDouble(), *c.enCaja);
            EXPECT_EQ(Valor("SELECT Fpago FROM Caja WHERE " + donde).toInt(), 1);
            EXPECT_EQ(Valor("SELECT Cerrado FROM Caja WHERE " + donde).toString(), "N");
        }
        // The amount is added to what was already handed over: 10 before plus 10 now gives 20 in
        // the second case.
        EXPECT_DOUBLE_EQ(
            Valor(QString("SELECT Entregado FROM Tickets WHERE Ticket = %1").arg(ticket))
                .toDouble(),
            c.entregadoFinal);
        if (c.aceptado) {
            EXPECT_EQ(
                Valor(QString("SELECT Fpago FROM Tickets WHERE Ticket = %1").arg(ticket)).toInt(),
                1)
                << "the payment type is kept even when nothing is paid";
        } else {
            // A refusal keeps the window open, so it has to be cancelled before the next case
            // opens its own.
            EXPECT_TRUE(msg_->Dijo("no puede ser negativo"));
            Clic(&w, "bCancelar");
        }
    }
}

// Cancels after changing card number, amount and payment type, then repeats on the same ticket
// with OK, so both outcomes start from the same stored row.
TEST_F(CobrosVentanasTest, CancelarNoEscribeNiElImporteNiLaTarjeta) {
    Ticket(120, 25);
    Sql("UPDATE Tickets SET NumTar = '1111' WHERE Ticket = 120");
    EnTicket(120);
    TMantControlCobros w(*Datos);
    Mostrar(w);
    EXPECT_EQ(w.findChild<QLineEdit*>("EditBexa")->text(), "1111");
    Teclear(w.findChild<QLineEdit*>("EditBexa"), "9999");
    Teclear(w.editSuEntrega(), "25");
    w.findChild<QComboBox*>("EditFPago")->setCurrentIndex(1);
    Clic(&w, "bCancelar");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(Filas("Caja"), 0);
    EXPECT_EQ(Valor("SELECT NumTar FROM Tickets WHERE Ticket = 120").toString(), "1111");
    // The table alone would not show an edit left pending in the shared dataset; its state and its
    // field value must be back to the stored ones as well.
    EXPECT_EQ(Datos->tbTickets->State(), dsBrowse);
    EXPECT_EQ(Datos->tbTickets->FieldByName("NumTar").AsString(), "1111");

    // With OK the card number and the payment type chosen go to the ticket.
    TMantControlCobros otra(*Datos);
    Mostrar(otra);
    Teclear(otra.findChild<QLineEdit*>("EditBexa"), "9999");
    otra.findChild<QComboBox*>("EditFPago")->setCurrentIndex(1);
    // Text that is not a number is reported on leaving the box, and the window stays usable: the
    // next amount replaces it.
    Teclear(otra.editSuEntrega(), "abc");
    EXPECT_TRUE(msg_->Dijo("«abc» no es un importe"));
    Teclear(otra.editSuEntrega(), "25");
    Clic(&otra, "bCorrecto");
    EXPECT_EQ(Valor("SELECT NumTar FROM Tickets WHERE Ticket = 120").toString(), "9999");
    // Needs no condition because the cancelled window wrote nothing, leaving this collection as
    // the single cash row.
    EXPECT_EQ(Valor("SELECT Fpago FROM Caja").toInt(), 2);
}

// Follows one ticket through the commands of the tickets window: collect, try to collect again,
// ask for the final ticket, collect with one already made, open the drawer.
TEST_F(CobrosVentanasTest, CobrarDesdeElAlbaranAbreElCajonYHaceElTicketFinal) {
    Ticket(120, 30, 30);
    // The window works the total out of the lines.
    Ticket(121, 30, 0);
    Linea(121, "CAM", 30);
    // The counter holds the last number given, so with 7 stored the next final ticket is 8.
    Datos->GrabarConfig(kContadorTicketsFinales, "", 7);
    Datos->tbTickets->Refresh();
    TGridTickets ventana(*Datos);
    Mostrar(ventana);
    ASSERT_EQ(ventana.findChild<QLineEdit*>("EditTicket")->text(), "121");

    // Armed before F6 because the key does not return until the collection window has closed.
    const AlAbrirse<TMantControlCobros> cobrado([&](TMantControlCobros& w) {
        EXPECT_TRUE(w.chkTicket()->isEnabled());
        Teclear(w.editSuEntrega(), "50");
        EXPECT_TRUE(w.chkTicket()->isChecked()) << "an amount handed over proposes it";
        EXPECT_EQ(w.findChild<QLineEdit*>("editCambio")->text(), "20,00");
        Clic(&w, "bCorrecto");
    });
    Pulsar(ventana, Qt::Key_F6);
    ASSERT_TRUE(cobrado.Hecho());
    // 50 is typed against a total of 30: cash keeps 30 and the remaining 20 is the change checked
    // inside the script.
    EXPECT_DOUBLE_EQ(Valor("SELECT Cobros FROM Caja").toDouble(), 30);
    EXPECT_EQ(Cajones(), 2) << "leaving the amount, and the drawer command after OK";
    EXPECT_TRUE(msg_->Dijo(" Ticket final con número 8 creado correctamente."));
    EXPECT_EQ(Valor("SELECT NumTicketFinal FROM Tickets WHERE Ticket = 121").toInt(), 8);
    EXPECT_EQ(ventana.findChild<QLineEdit*>("wwDBEdit1")->text(), "8");
    EXPECT_EQ(ventana.findChild<QLabel*>("DBText2")->text(), "30,00");

    // Paid in full: no window.
    msg_->Limpiar();
    {
        // The script is empty because no window should appear; if one did, it would be rejected
        // and Hecho() would give it away.
        const AlAbrirse<TMantControlCobros> otraVez([](TMantControlCobros&) {});
        Pulsar(ventana, Qt::Key_F6);
        EXPECT_TRUE(msg_->Dijo(" Albarán pagado íntegramente "));
        EXPECT_FALSE(otraVez.Hecho());
    }

    // "Generar Ticket Final" on a ticket that has one says so, as it stands.
    Pulsar(ventana, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(msg_->Dijo("Este albarán ya tiene un ticket asociado con nº 8"));
    // Asking again must not make a second one.
    EXPECT_EQ(Filas("TicketFinal"), 1);

    // A ticket that has its final ticket is collected with the box disabled.
    Sql("UPDATE Tickets SET Entregado = 0 WHERE Ticket = 121");
    // Brings the amount just reset by SQL into the dataset; otherwise the ticket would still count
    // as paid and F6 would open nothing.
    Datos->tbTickets->Refresh();
    const AlAbrirse<TMantControlCobros> sinCaja([](TMantControlCobros& w) {
        EXPECT_FALSE(w.chkTicket()->isEnabled());
        Clic(&w, "bCancelar");
    });
    Pulsar(ventana, Qt::Key_F6);
    EXPECT_TRUE(sinCaja.Hecho());

    // The drawer command on its own.
    Pulsar(ventana, Qt::Key_F8);
    // One more than the two counted earlier, which also shows that the cancelled collection opened
    // no drawer.
    EXPECT_EQ(Cajones(), 3);
    ventana.reject();
}

// Covers a refused payment, a recorded one with its voucher, one on a port without voucher, one
// abandoned with Escape and one with a concept that is too long.
TEST_F(CobrosVentanasTest, UnPagoNecesitaImporteYSeGrabaAntesDelJustificante) {
    PuertoTickets("pnLPT2");
    Datos->tbCaja->Refresh();
    {
        TMantControlPagos w(*Datos);
        Mostrar(w);
        EXPECT_EQ(w.windowTitle(), "CONTROL DE PAGOS");
        EXPECT_EQ(w.findChild<QLineEdit*>("EditFecha")->text(), "06/05/2024");
        // A concept without an amount is not enough: OK must refuse, write no row and print
        // nothing.
        Teclear(w.findChild<QLineEdit*>("EditConcepto"), QString(60, u'x'));
        Clic(&w, "bCorrecto");
        EXPECT_TRUE(msg_->Dijo(" El importe del pago debe ser mayor que 0 "));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Filas("Caja"), 0);
        EXPECT_TRUE(salida_.llamadas.isEmpty());

        Teclear(w.findChild<QLineEdit*>("EditConcepto"), "Compra de perchas");
        Teclear(w.findChild<QLineEdit*>("EditImporte"), "12,50");
        EXPECT_EQ(Cajones(), 1) << "leaving the amount opens the drawer";
        Clic(&w, "bCorrecto");
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Read with a query of its own so that the stored row is checked, not the values the dataset
    // holds in memory.
    QSqlQuery q(Datos->Alias->Conexion());
    ASSERT_TRUE(
        q.exec("SELECT Fecha, Concepto, Pagos, Cobros, Fpago, NumeroCierre, Cerrado FROM Caja"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2024-05-06");
    EXPECT_EQ(q.value(1).toString(), "Compra de perchas");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.5);
    // A payment-out fills Pagos and leaves the collection, payment type and closing number as
    // NULL, not as zero.
    EXPECT_TRUE(q.value(3).isNull() && q.value(4).isNull() && q.value(5).isNull());
    EXPECT_EQ(q.value(6).toString(), "N");
    EXPECT_FALSE(q.next());
    // Two copies, one job each, on the tickets printer, of the stored row.
    EXPECT_EQ(salida_.llamadas, QStringList({"imprimir Tiquets", "imprimir Tiquets"}));
    ASSERT_EQ(salida_.textos.size(), 2);
    EXPECT_TRUE(salida_.textos[0].contains("JUSTIFICANTE DE PAGO"));
    EXPECT_TRUE(salida_.textos[0].contains("Compra de perchas"));
    EXPECT_TRUE(salida_.textos[0].contains("12,50"));
    EXPECT_TRUE(salida_.textos[0].contains("06/05/2024"));

    // On a serial ticket printer there is no voucher; a cancelled payment writes nothing.
    PuertoTickets("pnCOM1");
    // Emptied so that the check below sees only what this payment prints.
    salida_.llamadas.clear();
    {
        TMantControlPagos w(*Datos);
        Mostrar(w);
        Teclear(w.findChild<QLineEdit*>("EditImporte"), "3");
        Clic(&w, "bCorrecto");
    }
    // The missing voucher does not stop the payment from being recorded: the earlier row plus this
    // one.
    EXPECT_EQ(Filas("Caja"), 2);
    EXPECT_TRUE(salida_.llamadas.isEmpty());
    {
        TMantControlPagos w(*Datos);
        Mostrar(w);
        Teclear(w.findChild<QLineEdit*>("EditImporte"), "7");
        // Sent to the window after the amount has been typed and left, so there is something to
        // discard.
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    EXPECT_EQ(Filas("Caja"), 2);
    EXPECT_EQ(Datos->tbCaja->State(), dsBrowse);
    // The concept holds its 50 characters.
    {
        TMantControlPagos w(*Datos);
        Mostrar(w);
        Teclear(w.findChild<QLineEdit*>("EditConcepto"), QString(60, u'y'));
        Teclear(w.findChild<QLineEdit*>("EditImporte"), "1");
        Clic(&w, "bCorrecto");
    }
    // The amount 1 is unique among the recorded payments, 12.50, 3 and 1, and so picks out this
    // row. Of the 60 characters typed, 50 remain.
    EXPECT_EQ(Valor("SELECT Concepto FROM Caja WHERE Pagos = 1").toString(), QString(50, u'y'));
}

// Tickets 122, of another customer, and 123, already invoiced, are there to be left out of the
// list, which must show just 120 and 121.
TEST_F(CobrosVentanasTest, FacturarElAlbaranListaLosDelClienteYMarcaElSuyo) {
    Ticket(120, 13.96, 0, 7, 10);
    Linea(120, "CAM", 10.125);
    Linea(120, "PAN", 5.375);
    Ticket(121, 4.75);
    Linea(121, "BLU", 4.75);
    Ticket(122, 3, 0, 8);
    Ticket(123, 9);
    Sql("UPDATE Tickets SET Factura = 5 WHERE Ticket = 123");
    // The highest invoice is 5, so the window has to propose 6.
    Sql("INSERT INTO Facturas (Factura, Fecha, Cliente, Total) VALUES (5, '2024-05-01', 7, 9)");
    Datos->tbTickets->Refresh();
    TGridTickets ventana(*Datos);
    Mostrar(ventana);
    auto* numero = ventana.findChild<QLineEdit*>("EditTicket");
    // Typing the number and pressing Return moves the tickets window to 120, the ticket the
    // invoice window must then find marked.
    numero->setFocus();
    numero->selectAll();
    QTest::keyClicks(numero, "120");
    QTest::keyClick(numero, Qt::Key_Return);
    Esperar();

    const AlAbrirse<TFormFacturar> facturado([&](TFormFacturar& f) {
        auto* grid = f.findChild<QTableView*>("Grid");
        QAbstractItemModel* m = grid->model();
        ASSERT_EQ(m->rowCount(), 2) << "the customer's tickets without invoice";
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Albarán");
        EXPECT_EQ(m->data(m->index(0, 1)).toString(), "120");
        EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_TRUE(f.bAceptar()->isEnabled());
        EXPECT_EQ(f.findChild<QLineEdit*>("eNumFac")->text(), "6");
        EXPECT_EQ(f.findChild<QLineEdit*>("eNombre")->text(), "ANA");
        EXPECT_EQ(f.findChild<QLineEdit*>("ePorIva")->text(), "21");
        // Clicks a data cell, not the box in column 0: a click elsewhere in the row marks it too.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(m->index(1, 2)).center());
        EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
        Clic(&f, "bAceptar");
        EXPECT_FALSE(f.isVisible());
    });
    Pulsar(ventana, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(facturado.Hecho());
    EXPECT_EQ(Filas("Tickets", "Factura = 6"), 2);
    // 13.96 + 4.75 = 18.71. The unrounded lines of 120 would give 15.50 less 10%, 13.95, and a
    // total of 18.70, so the figure tells the two calculations apart.
    EXPECT_DOUBLE_EQ(Valor("SELECT Total FROM Facturas WHERE Factura = 6").toDouble(), 18.71);
    // Invoices are previewed on the default printer, not sent to the tickets one.
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
    ASSERT_EQ(salida_.textos.size(), 1);
    // The total includes the tax: 18.71 / 1.21 is 15.46 of base, and the other 3.25 is the tax at
    // 21%.
    for (const char* t : {"FACTURA", "Nota nº 120", "Descuento 10%", "Nota nº 121", "18,71",
                          "15,46", "3,25", "12345678Z"})
        EXPECT_TRUE(salida_.textos[0].contains(QString::fromUtf8(t))) << t;
    EXPECT_LT(salida_.textos[0].indexOf("Nota nº 120"), salida_.textos[0].indexOf("Nota nº 121"))
        << "in the order they were marked";

    msg_->Limpiar();
    // Ticket 120 is still the current one and now has its invoice, so the same command must answer
    // with a message.
    Pulsar(ventana, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(msg_->Dijo(" Este ticket ya esta facturado "));
    ventana.reject();
}

// Goes through the refusals in turn on one open window, correcting one value at a time, and ends
// with an invoice that is accepted.
TEST_F(CobrosVentanasTest, LaFacturaSinClienteDuplicadaOConIvaMalNoEscribeNada) {
    Ticket(120, 10);
    Ticket(121, 5);
    Sql("INSERT INTO Facturas (Factura, Fecha, Total) VALUES (5, '2024-05-01', 1)");
    TFormFacturar f(*Datos);
    Mostrar(f);
    auto* grid = f.findChild<QTableView*>("Grid");
    EXPECT_EQ(grid->model()->rowCount(), 0) << "no customer, no tickets";
    EXPECT_FALSE(f.bAceptar()->isEnabled());
    // Leaving the customer box loads that customer's tickets but marks none, so OK stays disabled
    // until something is marked.
    Teclear(f.eCliente(), "7");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_FALSE(f.bAceptar()->isEnabled());
    Clic(&f, "bTodas");
    EXPECT_TRUE(f.bAceptar()->isEnabled());

    Teclear(f.findChild<QLineEdit*>("ePorIva"), "10,5");
    Clic(&f, "bAceptar");
    EXPECT_TRUE(msg_->Dijo("«10,5» no es un número entero"));
    // The rate is emptied so that it no longer stops the invoice and the duplicate number is what
    // gets reported.
    Teclear(f.findChild<QLineEdit*>("ePorIva"), "");
    Teclear(f.findChild<QLineEdit*>("eNumFac"), "5");
    Clic(&f, "bAceptar");
    EXPECT_TRUE(msg_->Dijo(" Número de factura duplicado "));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bAceptar()->isEnabled()) << "the window stays as it was, to try again";
    // Still the one inserted at the start, and no ticket was tied to an invoice by the failed
    // attempts.
    EXPECT_EQ(Filas("Facturas"), 1);
    EXPECT_EQ(Filas("Tickets", "Factura IS NOT NULL"), 0);

    // An empty rate is 21.
    Teclear(f.findChild<QLineEdit*>("eNumFac"), "6");
    Clic(&f, "bAceptar");
    EXPECT_FALSE(f.isVisible());
    // The box was emptied several steps earlier and not filled since, so this 21 comes from the
    // default.
    EXPECT_DOUBLE_EQ(Valor("SELECT PorIva FROM Facturas WHERE Factura = 6").toDouble(), 21);
    EXPECT_EQ(Filas("Tickets", "Factura = 6"), 2);
}

TEST_F(CobrosVentanasTest, RepetirFacturaFiltraPorFechasDeUnAnoAOtro) {
    // Totals chosen to give round bases at 21%: 100, 10, 20 and 50, with tax of 21, 2.10, 4.20 and
    // 10.50. Together they make 180 + 37.80 = 217.80.
    for (const auto& [factura, fecha, cliente, total] : {std::tuple{1, "2023-03-01", 7, 121.0},
                                                         {2, "2023-12-30", 7, 12.1},
                                                         {3, "2024-01-02", 8, 24.2},
                                                         {4, "2024-01-15", 7, 60.5}}) {
        Sql(QString("INSERT INTO Facturas (Factura, Fecha, Cliente, Base, CuotaIva, Total) VALUES "
                    "(%1, '%2', %3, %4, %5, %6)")
                .arg(factura)
                .arg(fecha)
                .arg(cliente)
                .arg(total / 1.21)
                .arg(total - total / 1.21)
                .arg(total));
    }
    // A note line carries a description and no amount, so the reprint has to cope with a NULL
    // total.
    Sql("INSERT INTO lineas_factura (Factura, Descripcion, Total) VALUES (3, 'Nota nº 33', NULL)");
    TFormRepetir w(*Datos);
    Mostrar(w);
    auto* grid = w.findChild<QTableView*>("Grid");
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->rowCount(), 4) << "no range: every invoice";
    // The figures are padded on the left to nine characters, so the spaces are part of the
    // comparison.
    EXPECT_EQ(w.findChild<QLabel*>("lTotal")->text(), "   217,80");

    // The range crosses the year end: by day and month alone 28/12 would come after 05/01, so the
    // year has to take part in the comparison.
    Teclear(w.findChild<QLineEdit*>("eFechaDesde"), "28/12/2023");
    Teclear(w.findChild<QLineEdit*>("eFechaHasta"), "05/01/2024");
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "2");
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "3");
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), "LUIS") << "the customer's name by number";
    // Invoices 2 and 3 remain: 10 + 20 of base, 2.10 + 4.20 of tax, 36.30 in all.
    EXPECT_EQ(w.findChild<QLabel*>("lBase")->text(), "    30,00");
    EXPECT_EQ(w.findChild<QLabel*>("lCuota")->text(), "     6,30");
    EXPECT_EQ(w.findChild<QLabel*>("lTotal")->text(), "    36,30");

    Teclear(w.findChild<QLineEdit*>("eFacDesde"), "abc");
    EXPECT_TRUE(msg_->Dijo("«abc» no es un número válido en Factura Desde"));
    EXPECT_EQ(m->rowCount(), 2) << "a refused range leaves the list as it was";
    // Filters add up: with the dates still set, invoice 2 falls out and invoice 3 is left, the one
    // that has the note line.
    Teclear(w.findChild<QLineEdit*>("eFacDesde"), "3");
    ASSERT_EQ(m->rowCount(), 1);
    Clic(&w, "bImprimir");
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
    ASSERT_EQ(salida_.textos.size(), 1);
    EXPECT_TRUE(salida_.textos[0].contains("Nota nº 33"));
    EXPECT_TRUE(salida_.textos[0].contains("LUIS"));

    // The invoice left belongs to customer 8, so starting at 9 empties the list and there is
    // nothing to print.
    Teclear(w.findChild<QLineEdit*>("eClienteDesde"), "9");
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_FALSE(w.findChild<QPushButton*>("bImprimir")->isEnabled());
}

// Reaches the windows by name through the catalogue, as the menu does, instead of building them,
// so the registration is tested as well.
TEST_F(CobrosVentanasTest, ElMenuDeFacturasAbreLasVentanasReales) {
    TCatalogoVentanas catalogo;
    RegistrarMostrador(catalogo);
    QWidget dueno;
    {
        // The braces end the first watcher's life before the next one is armed.
        const AlAbrirse<TFormFacturar> facturar([](TFormFacturar& f) {
            EXPECT_TRUE(f.eCliente()->text().isEmpty()) << "the menu shows it empty";
            Clic(&f, "bCerrar");
        });
        ASSERT_TRUE(bool(catalogo.BuscarOrden("TFormFacturar")));
        // The call returns once the script has closed the window, so Hecho() can be checked
        // straight after it.
        catalogo.BuscarOrden("TFormFacturar")(&dueno);
        EXPECT_TRUE(facturar.Hecho());
    }
    const AlAbrirse<TFormRepetir> repetir([](TFormRepetir& r) { Clic(&r, "bCerrar"); });
    ASSERT_TRUE(bool(catalogo.BuscarOrden("TFormRepetir")));
    catalogo.BuscarOrden("TFormRepetir")(&dueno);
    EXPECT_TRUE(repetir.Hecho());
}
