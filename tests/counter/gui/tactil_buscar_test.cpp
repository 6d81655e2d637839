// The touch search window, the touch ticket view, the touch payment and the ticket window's
// "&Nuevo Tactil" as the counter meets them, offscreen over a real company: texts typed, tiles
// and buttons tapped, and what the tickets, lines and cash book hold afterwards, what the drawer
// and the ticket printer got and what the user was told. The touch sale and delivery windows
// are stand-ins that hand over a sale and note that they were opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/claves_ventanas.h"
#include "app/datos.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/gui/form_tactil_cobrar.h"
#include "counter/gui/form_tactil_ver_ticket.h"
#include "counter/gui/grid_tickets.h"
#include "counter/gui/tactil_buscar.h"
#include "counter/gui/ventanas_tactil.h"
#include "counter/impresora_datos.h"
#include "platform/db/tabla.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "platform/rawprint/sumidero_raw.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/gui/dialogo_modal.h"
#include "tests/support/gui/pasos_ventana.h"
#include "tests/support/mensajero_guion.h"

namespace {

// Handling an event can post others, so a few rounds are run to let what a click starts settle.
void Esperar() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void Mostrar(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Focus changes reach the fields only in the active window, and the payment test depends on a
    // field noticing that it lost the focus.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Esperar();
}

}  // namespace

// Drives the touch windows over a real company. The sale and delivery windows are replaced by
// functions that return the sale a test prepared and note what they were asked, while the drawer
// and the ticket printer write to a sink the tests can read.
class TactilVentanasTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        if (HasFatalFailure()) return;
        Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        InstalarImpresoraTicket(sumidero_.Fabrica());
        ASSERT_TRUE(
            TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", "Tickets", "Tiquets"));
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Efectivo', 'C')");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (2, 'Tarjeta', 'T')");
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        Sql("INSERT INTO Clientes (Numero, Nombre, Telefono2) VALUES (7, 'ANA GARCIA', "
            "'600111222')");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (1, 'MARTA', 'A', 0)");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (2, 'JAVI', 'B', 0)");
        Sql("INSERT INTO Articulos (Referencia, Articulo, Precio, Almacen) "
            "VALUES ('CAM', 'Camisa', 42, 3)");
        Sql("UPDATE Config SET Literal = 'S' WHERE Cod = 25");
        // The 40-column raw ticket, on the company's ticket printer.
        Datos->GrabarConfig(kImprimirTicketWindows, "N", 0);
        // The next ticket stored is 121.
        Sql("UPDATE Datosgen SET Ticket = 120 WHERE Empresa = 1", true);
        // The seller comes in by reference: the function notes the one it was offered and, when
        // there is a sale, puts the sale's seller in its place. Without a prepared sale it returns
        // nothing, as when the user gives up.
        InstalarVentanasTactil({[this](TDatos&, qint64& vendedor, QWidget*) {
                                    vendedoresPedidos_ << vendedor;
                                    if (!venta_) return std::optional<VentaTactil>();
                                    vendedor = venta_->vendedor->tipo;
                                    return venta_;
                                },
                                [this](TDatos& d, QWidget*) {
                                    // Notes the ticket the shared table stands on when the
                                    // delivery opens, which shows that the caller had moved to the
                                    // right one.
                                    entregas_ << d.tbTickets->FieldByName("Ticket").AsInteger();
                                }});
        // Counts the offers to open a cash session and answers false, so no session is opened.
        catalogo_.RegistrarOrden(Ventanas::TFormAperturaArqueo, [this](QWidget*) {
            ++aperturas_;
            return false;
        });
    }
    void TearDown() override {
        // The installed functions hold a pointer to this fixture, so they are removed before it
        // goes.
        InstalarVentanasTactil({});
        InstalarImpresoraTicket();
        Reloj::Soltar();
        EntornoDatos::TearDown();
    }

    // A sale of one line of 42 that the customer pays with `suEntrega`.
    static VentaTactil Venta(double suEntrega, double cambio, double cantidad = 1) {
        VentaTactil v;
        v.cliente = ClienteVentaTactil{7, "ANA GARCIA", "600111222", false};
        v.vendedor = VendedorVentaTactil{2, "JAVI", "B"};
        LineaVentaTactil l;
        l.articulo = "CAM";
        l.descripcion = "Camisa";
        l.cantidad = cantidad;
        l.precio = 42;
        // The line total leaves out any discount: three pieces give 126 even when the test later
        // sets a discount on the sale.
        l.total = 42 * cantidad;
        l.resguardo = 88;
        v.lineas = {l};
        v.entrega = QDate(2024, 5, 9);
        v.suEntrega = suEntrega;
        v.cambio = cambio;
        v.concepto = "Cobrado Alb. nº";
        v.fpago = 1;
        return v;
    }
    void AbrirArqueo() {
        // One open session row; without it the search window refuses to start a sale.
        Sql("INSERT INTO cierres (NumeroCierre, Fecha_Apertura, Abierto) VALUES (1, '2024-05-06', "
            "'S')");
    }
    void Ticket(int numero, double total, double entregado, const QString& nombre = "ANA GARCIA",
                const QString& final = "NULL") {
        // `nombre` is placed between quotes but `final` goes in as it is, so the default gives a
        // real NULL and "7" gives a number.
        Sql(QString(
                "INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, Entregado, Vendedor, "
                "NumTicketFinal, NumTar, Cerrado) VALUES (%1, '2024-05-06', 7, '%2', %3, %4, 2, "
                "%5, 'T-1', 'N')")
                .arg(numero)
                .arg(nombre)
                .arg(total)
                .arg(entregado)
                .arg(final));
        // The second value is used twice: a single piece whose price and total both equal the
        // ticket's total.
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Descripcion, Cantidad, Precio, Total) "
                    "VALUES (%1, 'CAM', 'Camisa', 1, %2, %2)")
                .arg(numero)
                .arg(total));
        Datos->tbTickets->Refresh();
    }
    void EnTicket(int numero) {
        // Needed after any change made through SQL, since the open table would otherwise go on
        // showing the old values to the windows that use it.
        Datos->tbTickets->Refresh();
        ASSERT_TRUE(Datos->tbTickets->FindKey({numero}));
    }
    int Filas(const QString& tabla, const QString& donde = "1 = 1") {
        return Valor(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde)).toInt();
    }
    double Numero(const QString& sql) { return Valor(sql).toDouble(); }
    int Cajones() {
        int n = 0;
        // Drawer openings reach the sink as documents of their own, told from tickets only by
        // their title. Impreso leaves out the same title, so its bytes are printed text alone.
        for (const SumideroRaw::Documento& d : sumidero_.Documentos())
            n += d.titulo == "Abriendo Cajon";
        return n;
    }
    QByteArray Impreso() {
        QByteArray b;
        for (const SumideroRaw::Documento& d : sumidero_.Documentos())
            if (d.titulo != "Abriendo Cajon") b += d.bytes;
        return b;
    }

    SumideroRaw sumidero_;
    TCatalogoVentanas catalogo_;
    std::optional<VentaTactil> venta_;
    QList<qint64> vendedoresPedidos_;
    QList<int> entregas_;
    int aperturas_ = 0;
};

// ---- the window inside the main window

TEST_F(TactilVentanasTest, SeAbreMaximizadaYCerrarLaQuita) {
    QMdiArea area;
    area.resize(1024, 700);
    // The pointer turns null when the frame is destroyed, which is how the test learns that
    // closing really removed the window and did not just hide it.
    QPointer<QMdiSubWindow> marco = area.addSubWindow(new TTactilBuscar(*Datos, &catalogo_));
    marco->setAttribute(Qt::WA_DeleteOnClose);
    Mostrar(area);
    marco->show();
    Esperar();
    EXPECT_TRUE(marco->isMaximized());
    Clic(marco->widget(), "btnCerrar");
    // The frame is deleted later from the event loop, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return marco.isNull(); }));
}

// ---- "Nuevo Albarán"

TEST_F(TactilVentanasTest, SinArqueoAbiertoNoHayVenta) {
    // A sale is prepared although none should happen: if the check for an open session failed, a
    // ticket would be stored and the count below would not be zero.
    venta_ = Venta(50, 8);
    TTactilBuscar buscar(*Datos, &catalogo_);
    Mostrar(buscar);
    Clic(&buscar, "btnNuevo");
    Esperar();
    EXPECT_EQ(aperturas_, 1) << "the session-opening window was offered";
    EXPECT_TRUE(
        msg_->Dijo(" No hay ningún arqueo de caja abierto, y para realizar tickets se "
                   "debe abrir un arqueo "));
    EXPECT_TRUE(vendedoresPedidos_.isEmpty()) << "no sale window";
    EXPECT_EQ(Filas("Tickets"), 0);
}

TEST_F(TactilVentanasTest, NuevoAlbaranGrabaCobraImprimeYRecuerdaElVendedor) {
    AbrirArqueo();
    venta_ = Venta(50, 8);
    TTactilBuscar buscar(*Datos, &catalogo_);
    Mostrar(buscar);
    Clic(&buscar, "btnNuevo");
    Esperar();
    EXPECT_EQ(aperturas_, 0);
    EXPECT_EQ(Numero("SELECT Total FROM Tickets WHERE Ticket = 121"), 42);
    // The customer hands over 50 and gets 8 back, so 42 counts as paid, and the cash book takes
    // the same 42.
    EXPECT_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 121"), 42);
    EXPECT_EQ(Numero("SELECT Cobros FROM Caja"), 42);
    // The ticket is printed as new, with what was handed over and the change.
    const QByteArray impreso = Impreso();
    EXPECT_TRUE(impreso.contains("TICKET: 121\r\n")) << impreso.constData();
    EXPECT_TRUE(impreso.contains("IMPORTE ENTREGADO :     50,00\r\nCAMBIO            :      8,00"))
        << impreso.constData();

    // The next sale opens with the seller of the first; a sale given up stores nothing.
    venta_.reset();
    Clic(&buscar, "btnNuevo");
    Esperar();
    // The first sale is offered seller 0, meaning none yet; that sale was made by seller 2, so the
    // second opens with 2.
    EXPECT_EQ(vendedoresPedidos_, QList<qint64>({0, 2}));
    EXPECT_EQ(Filas("Tickets"), 1);
}

TEST_F(TactilVentanasTest, ElTicketFinalDeLaVentaSeAnuncia) {
    AbrirArqueo();
    // Sets the counter of final tickets to 120, so the one created here is 121, independently of
    // the ticket's own number.
    Sql("UPDATE Config SET Numerico = 120 WHERE Cod = 38");
    venta_ = Venta(50, 8);
    venta_->ticketFinal = true;
    TTactilBuscar buscar(*Datos, &catalogo_);
    Mostrar(buscar);
    Clic(&buscar, "btnNuevo");
    Esperar();
    EXPECT_TRUE(msg_->Dijo(" Ticket final con número 121 creado correctamente."));
    // The price includes 21 % tax: 42 / 1.21 is 34.7107, stored as 34.71.
    EXPECT_NEAR(Numero("SELECT Bases FROM TicketFinal WHERE Numero = 121"), 34.71, 1e-9);
}

// ---- the search

TEST_F(TactilVentanasTest, UnSoloResultadoAbreElTicketYUnNumeroMalTecleadoSeExplica) {
    Ticket(30, 25, 0, "MARGARITA");
    Ticket(31, 12, 0, "LUIS");
    // Only ticket 31 gets a final date, so the grid has one row with a date and one without for
    // the check at the end.
    Sql("UPDATE Tickets SET NumTicketFinal = 5, FechaFinal = '2024-05-04' WHERE Ticket = 31");
    TTactilBuscar buscar(*Datos, &catalogo_);
    Mostrar(buscar);
    EXPECT_FALSE(Hijo<QPushButton>(&buscar, "btnVer")->isEnabled());

    Teclear(&buscar, "eTexto", "12X");
    Clic(&buscar, "btnNumero");
    Esperar();
    EXPECT_TRUE(msg_->Dijo(" «12X» no es un número de albarán "));

    QString visto;
    AlAbrirseDialogo(
        [&](QWidget* d) {
            visto = Hijo<QLineEdit>(d, "edtTicket")->text() + " " +
                    Hijo<QLineEdit>(d, "edtNombre")->text() + " " +
                    Hijo<QLineEdit>(d, "edtMovil")->text() + " " +
                    Hijo<QLineEdit>(d, "edtNombreVen")->text();
            // Closes the view, so that the click that opened it can finish.
            static_cast<QDialog*>(d)->reject();
        },
        "TFormTactilVerTicket");
    // Lower case and taken from the middle of MARGARITA: the search ignores case and matches any
    // part of the name.
    Teclear(&buscar, "eTexto", "garit");
    Clic(&buscar, "btnNombre");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visto.isEmpty(); }));
    // The name is the one written on the ticket, while the phone comes from customer 7 and JAVI
    // from seller 2.
    EXPECT_EQ(visto, "30 MARGARITA 600111222 JAVI");
    EXPECT_EQ(Datos->tbTickets->FieldByName("Ticket").AsInteger(), 30);

    // Two rows: the grid shows them and waits for "Ver Albarán".
    Teclear(&buscar, "eTexto", "");
    // An empty text finds both tickets, and with more than one result no view is opened.
    Clic(&buscar, "btnNumero");
    Esperar();
    EXPECT_TRUE(Hijo<QPushButton>(&buscar, "btnVer")->isEnabled());
    const QAbstractItemModel* m = Hijo<QTableView>(&buscar, "gridTickets")->model();
    ASSERT_EQ(m->rowCount(), 2);
    // Dates as dates, also below a row without one.
    EXPECT_EQ(m->index(1, 10).data().toString(), "04/05/2024");
    // Row 1 is ticket 31, with its total of 12.
    EXPECT_EQ(m->index(1, 6).data().toString().trimmed(), "12,00");
}

// ---- the ticket view

TEST_F(TactilVentanasTest, EntregarUnTicketSinPagarPideElCobroAntes) {
    Ticket(30, 25, 0);
    TFormTactilVerTicket ver(*Datos, 30);
    Mostrar(ver);
    bool cobro = false;
    AlAbrirseDialogo(
        [&](QWidget* d) {
            cobro = true;
            // The payment is cancelled, so the ticket still owes its 25 when the delivery opens.
            static_cast<QDialog*>(d)->reject();
        },
        "TFormTactilCobrar");
    Clic(&ver, "btnEntregar");
    Esperar();
    EXPECT_TRUE(cobro);
    EXPECT_EQ(entregas_, QList<int>({30})) << "the delivery opens after a cancelled payment";

    // Paid in full: nothing to collect.
    Sql("UPDATE Tickets SET Entregado = 25 WHERE Ticket = 30");
    Sql("UPDATE Lineas SET Entregado = '2024-05-06' WHERE Ticket = 30");
    // Both updates went through SQL, so the table is read again before the view is asked to
    // charge; otherwise it would still find 25 to collect.
    EnTicket(30);
    Clic(&ver, "btnCobrar");
    Esperar();
    EXPECT_TRUE(msg_->Dijo(" Ticket pagado íntegramente "));
    // Paid: straight to the delivery, and the view shows what it delivered.
    Clic(&ver, "btnEntregar");
    Esperar();
    EXPECT_EQ(entregas_, QList<int>({30, 30}));
    const QAbstractItemModel* m = Hijo<QTableView>(&ver, "gridLineas")->model();
    EXPECT_EQ(m->index(0, 10).data().toString(), "06/05/2024");
}

TEST_F(TactilVentanasTest, CobrarDesdeLaVistaRecargaLoEntregado) {
    Ticket(30, 30, 10);
    TFormTactilVerTicket ver(*Datos, 30);
    Mostrar(ver);
    AlAbrirseDialogo(
        [&](QWidget* d) {
            // 10 of 30 was already paid, so handing over 20 settles the ticket.
            Teclear(d, "edtSuEntrega", "20");
            Clic(d, "btnCobro");
        },
        "TFormTactilCobrar");
    Clic(&ver, "btnCobrar");
    Esperar();
    EXPECT_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 30"), 30);
    // The field was filled when the view opened, with 10 paid; it must be read again once the
    // payment window closes.
    EXPECT_EQ(Hijo<QLineEdit>(&ver, "edtEntregado")->text(), "30,00");
}

// ---- the touch payment

TEST_F(TactilVentanasTest, ElCobroTactilReservaLoPendienteYDevuelveElCambio) {
    // Each case starts from what is pending, total less paid. With 30 and 10 that is 20: handing
    // over 50 collects 20 and returns 30, handing over 5 collects 5 and leaves 15 paid, and 0
    // collects nothing. The last case is a refund of 12, accepted as the window proposes it.
    const struct {
        double total, entregado;
        const char* tecleado;  // null leaves what the window proposes
        const char* pendiente;
        const char* cambio;
        std::optional<double> cobros;  // none: no cash row
        double entregadoFinal;
    } casos[] = {
        {30, 10, "50", "20,00", "30,00", 20, 30},
        {30, 10, "5", "20,00", "0,00", 5, 15},
        {30, 10, "0", "20,00", "0,00", std::nullopt, 10},
        {-12, 0, nullptr, "-12,00", "0,00", -12, -12},
    };
    // Raised before use, so the cases work on tickets 41 to 44 and none sees the payments of
    // another.
    int numero = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado ? c.tecleado : "(propuesto)");
        // Emptied for each case, so the row counted and read below can only be the one this
        // payment made.
        Sql("DELETE FROM Caja");
        Ticket(++numero, c.total, c.entregado);
        EnTicket(numero);
        TFormTactilCobrar cobrar(*Datos);
        Mostrar(cobrar);
        EXPECT_EQ(Hijo<QLineEdit>(&cobrar, "edtPendiente")->text(), c.pendiente);
        EXPECT_EQ(Hijo<QLineEdit>(&cobrar, "edtConcepto")->text(),
                  QString("Cobrado alb. nº %1").arg(numero));
        if (c.tecleado) Teclear(&cobrar, "edtSuEntrega", c.tecleado);
        EXPECT_EQ(Hijo<QLineEdit>(&cobrar, "edtCambio")->text(), c.cambio);
        // Tapped in every case, also when nothing is collected: the method and the card number are
        // stored on the ticket even if the cash book gets no row.
        Clic(&cobrar, "pago2");
        Teclear(&cobrar, "edttarjeta", "BEXA-5");
        Clic(&cobrar, "btnCobro");
        EXPECT_EQ(cobrar.result(), QDialog::Accepted);
        const QString donde = QString("Ticket = %1").arg(numero);
        EXPECT_EQ(Numero("SELECT Entregado FROM Tickets WHERE " + donde), c.entregadoFinal);
        EXPECT_EQ(Numero("SELECT Fpago FROM Tickets WHERE " + donde), 2) << "the tile tapped";
        EXPECT_EQ(Valor("SELECT NumTar FROM Tickets WHERE " + donde).toString(), "BEXA-5");
        EXPECT_EQ(Filas("Caja"), c.cobros ? 1 : 0);
        if (c.cobros) {
            EXPECT_EQ(Numero("SELECT Cobros FROM Caja"), *c.cobros);
            EXPECT_EQ(Numero("SELECT Fpago FROM Caja"), 2);
        }
    }
}

TEST_F(TactilVentanasTest, ElCobroTactilAbreElCajonCadaVezYCreaElTicketFinal) {
    Sql("UPDATE Config SET Numerico = 120 WHERE Cod = 38");
    Ticket(30, 30, 0);
    // The last argument gives this ticket a final ticket already, number 7, so the window must not
    // offer to make another.
    Ticket(31, 30, 0, "ANA GARCIA", "7");
    EnTicket(31);
    {
        TFormTactilCobrar cobrar(*Datos);
        Mostrar(cobrar);
        EXPECT_FALSE(Hijo<QCheckBox>(&cobrar, "chkTicket")->isEnabled())
            << "the ticket has its final ticket";
    }
    // The payment window is given no ticket number and works on the one the table stands on, so
    // the move comes before it is built.
    EnTicket(30);
    TFormTactilCobrar cobrar(*Datos);
    Mostrar(cobrar);
    Hijo<QLineEdit>(&cobrar, "edtSuEntrega")->setFocus();
    Teclear(&cobrar, "edtSuEntrega", "10");
    QTest::keyClick(Hijo<QLineEdit>(&cobrar, "edtSuEntrega"), Qt::Key_Return);
    Hijo<QLineEdit>(&cobrar, "edtConcepto")->setFocus();
    Esperar();
    // The amount must have the focus again before it can lose it a second time.
    Hijo<QLineEdit>(&cobrar, "edtSuEntrega")->setFocus();
    Esperar();
    Hijo<QLineEdit>(&cobrar, "edtConcepto")->setFocus();
    Esperar();
    // One opening for Enter, one for the first move to the concept and one for the second.
    EXPECT_EQ(Cajones(), 3) << "Enter, then each time the amount is left";
    Hijo<QCheckBox>(&cobrar, "chkTicket")->setChecked(true);
    Clic(&cobrar, "btnCobro");
    EXPECT_TRUE(msg_->Dijo(" Ticket final con número 121 creado correctamente."));
    // The final number is also written on the ticket that was paid, which links the two.
    EXPECT_EQ(Numero("SELECT NumTicketFinal FROM Tickets WHERE Ticket = 30"), 121);
}

// ---- the ticket window

TEST_F(TactilVentanasTest, NuevoTactilDeLaVentanaDeTicketsPartePorPrendas) {
    Ticket(30, 25, 25);
    // The counter is put level with the ticket that exists, so the new one is 31 and not 121.
    Sql("UPDATE Datosgen SET Ticket = 30 WHERE Empresa = 1", true);
    // Three pieces at 42 make 126, and the 10 % discount set on the next line brings the ticket to
    // 113.4. What is stored as paid is that discounted total.
    venta_ = Venta(200, 74, 3);
    venta_->dto = 10;
    TGridTickets ventana(*Datos);
    Mostrar(ventana);
    Clic(&ventana, "bNuevoTactil");
    Esperar();
    // The sale came with one line of three pieces; from this window it is stored as three lines of
    // one.
    EXPECT_EQ(Filas("Lineas", "Ticket = 31"), 3);
    EXPECT_EQ(Filas("Lineas", "Ticket = 31 AND Cantidad = 1"), 3);
    EXPECT_EQ(Numero("SELECT Dto FROM Tickets WHERE Ticket = 31"), 10);
    EXPECT_NEAR(Numero("SELECT Total FROM Tickets WHERE Ticket = 31"), 113.4, 1e-9);
    EXPECT_NEAR(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 31"), 113.4, 1e-9);
    // The window moves to the ticket just created instead of staying on the one it showed.
    EXPECT_EQ(Hijo<QLineEdit>(&ventana, "EditTicket")->text(), "31");
    EXPECT_TRUE(Impreso().contains("TICKET: 31\r\n"));
}
