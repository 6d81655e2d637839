// The ticket window as the counter meets it, offscreen over a real company: a ticket typed
// through the header and the line grid, cancelled, drawn on a number another station used,
// refused in an archive company; and its dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

#include "app/estado.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/informes_datos.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "app/textos_comunes.h"
#include "counter/gui/buscar_albaranes.h"
#include "counter/gui/buscar_tickets_pendientes.h"
#include "counter/gui/form_asignar_tarjeta.h"
#include "counter/gui/form_nueva_fecha.h"
#include "counter/gui/form_observaciones.h"
#include "counter/gui/grid_tickets.h"
#include "counter/gui/mant_control_cobros.h"
#include "counter/gui/mant_sel_cli.h"
#include "counter/gui/registro_mostrador.h"
#include "counter/gui/rejilla_lineas.h"
#include "counter/impresora_datos.h"
#include "counter/modelo_lineas.h"
#include "masterdata/gui/mant_clientes.h"
#include "platform/db/tabla.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "platform/rawprint/sumidero_raw.h"
#include "tests/app/envio_mensajes_prueba.h"
#include "tests/counter/fallo_grabar_ticket.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/mensajero_guion.h"
#include "tests/support/salida_grabada.h"

namespace {

void Esperar() {
    // The boxes' exits run once the focus has moved.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Null while no window of the program is active, which is why the typing helpers assert on it
// first.
QWidget* Foco() { return QApplication::focusWidget(); }

// While it lives, every modal window that opens is handed to `guion` and then cancelled if the
// script left it open, and its owner is active again; with no script it is only noted. Nombres()
// says which opened, in order.
class Dialogos {
  public:
    // A modal window runs its own event loop inside the command that opened it, so the test cannot
    // go on by itself. The timer still fires in that loop and finds the window every 5 ms. The
    // object must therefore exist before the command is given.
    explicit Dialogos(std::function<void(QWidget*)> guion = {}) : guion_(std::move(guion)) {
        reloj_.setInterval(5);
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // The script pumps events while it works, so the timer fires again in the middle of
            // it. The comparison with actual_ keeps the same window from being noted and handled
            // twice.
            if (!w || !w->isVisible() || w == actual_) return;
            actual_ = w;
            nombres_ << w->objectName();
            w->activateWindow();
            QApplication::setActiveWindow(w);
            // Keys go to the widget with the focus, so the script runs only once the window is
            // active. If that does not happen in time, the script is left out and the window is
            // just cancelled.
            if (guion_ && QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
                guion_(w);
            // Called by name through the meta-object, so it needs no knowledge of the window's
            // class, only that it has a "reject" slot.
            if (w->isVisible()) QMetaObject::invokeMethod(w, "reject");
            actual_ = nullptr;
            // The offscreen platform gives the owner back its activation itself no more.
            if (QWidget* dueno = w->parentWidget()) {
                dueno->window()->activateWindow();
                QApplication::setActiveWindow(dueno->window());
            }
        });
        reloj_.start();
    }
    QStringList Nombres() const { return nombres_; }

  private:
    std::function<void(QWidget*)> guion_;
    // Its callback uses this object. Being a member, the timer dies with it and cannot fire
    // afterwards.
    QTimer reloj_;
    // The window being handled, null between windows. It is only compared and serves as the guard
    // against handling one twice.
    QWidget* actual_ = nullptr;
    QStringList nombres_;
};

// Types wherever the focus is, and does not wait afterwards: what a box does on being left happens
// with the Tecla that follows.
void Teclear(const QString& texto) {
    ASSERT_NE(Foco(), nullptr);
    QTest::keyClicks(Foco(), texto);
}

// Sends one key to the focused widget and lets the events settle, so that the next key goes to
// wherever this one moved the focus.
void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    ASSERT_NE(Foco(), nullptr);
    QTest::keyClick(Foco(), k, m);
    Esperar();
}

// Books nothing in the collection window that the print command opens on a ticket with money
// pending, so that the print follows.
void CobrarNada(QWidget* w) {
    // Other windows are left alone here, and Dialogos then cancels them.
    if (w->objectName() != "TMantControlCobros") return;
    QTest::mouseClick(w->findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
}

}  // namespace

// Fixture over a company with no tickets and the ticket counter at 120, so the first ticket
// created is 121. Ticket printing is recorded in salida_, and most checks compare the window with
// what the database holds.
class GridTicketsTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        if (HasFatalFailure()) return;
        // The default delivery date comes from this clock: 1 June gives 04/06/2024.
        Reloj::Fijar(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        Sql("INSERT INTO Articulos (Referencia, Articulo, Precio) VALUES ('CAM', 'Camisa', 2.5)");
        Sql("INSERT INTO Articulos (Referencia, Articulo, Precio) VALUES ('PAN', 'Pantalón', 4)");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (1, 'V1', 'B', 40)");
        // The name has 42 characters, more than a ticket holds. The count of promotion garments
        // starts at 4, so that garments added and taken back can be told from a reset to zero.
        Sql("INSERT INTO Clientes (Numero, Nombre, Telefono2, PromocionPrendas) VALUES (1, "
            "'ANA LOPEZ DE LA FUENTE Y MARTINEZ DE SORIA', '600111222', 4)");
        Sql("UPDATE Datosgen SET Ticket = 120 WHERE Empresa = 1", true);
        // The row was written by SQL behind the open table, which has to read it again to find the
        // customer.
        Datos->tbClientes->Refresh();
        InstalarSalidaInformes(&salida_, {});
        Ini("Tickets", "Tiquets");
    }
    void TearDown() override {
        // The window is destroyed before the output, the company and the database it works with
        // are put back.
        ventana_.reset();
        InstalarSalidaInformes(nullptr, {});
        // Some tests move to company 1000. The current company is global state and has to be 1
        // again for the next test.
        Estado.EmpresaActual = 1;
        Reloj::Soltar();
        EntornoDatos::TearDown();
    }

    // Replaces any earlier window. The optional catalogue lets a test put its own order in place
    // of a window that the ticket window would open.
    TGridTickets* Abrir(const TCatalogoVentanas* catalogo = nullptr) {
        ventana_ = std::make_unique<TGridTickets>(*Datos, nullptr, catalogo);
        ventana_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
        ventana_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
        Esperar();
        return ventana_.get();
    }
    QLineEdit* Caja(const char* nombre) { return ventana_->findChild<QLineEdit*>(nombre); }
    static void Ini(const QString& clave, const QString& impresora) {
        ASSERT_TRUE(TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", clave, impresora));
    }
    // Read from the database, so it shows the number really stored and not the one on the screen.
    qint64 Contador() {
        return Valor("SELECT Ticket FROM Datosgen WHERE Empresa = 1", true).toLongLong();
    }
    int Lineas(int ticket) {
        return Valor(QString("SELECT COUNT(*) FROM Lineas WHERE Ticket = %1").arg(ticket)).toInt();
    }
    // The customer typed and left with Tab.
    void TeclearCliente(const QString& numero) {
        Caja("editCliente")->setFocus();
        Teclear(numero);
        Tecla(Qt::Key_Tab);
    }
    // A garment through the grid: reference, Tab to the colour, Tab along to the quantity,
    // and Tab out of it, which posts the line.
    void Prenda(const QString& ref, const QString& color = {}) {
        Teclear(ref);
        Tecla(Qt::Key_Tab);
        // Each stop is asserted because keys go to wherever the cursor is: one column off, and the
        // text would land in another field.
        ASSERT_EQ(ventana_->Grid()->CampoActual(), "Color");
        if (!color.isEmpty()) Teclear(color);
        for (const char* campo : {"Observaciones", "Tipo", "Precio", "Cantidad"}) {
            Tecla(Qt::Key_Tab);
            ASSERT_EQ(ventana_->Grid()->CampoActual(), campo);
        }
        // Leaving the quantity posts the line and puts the cursor on the article of the next one,
        // which is what allows one Prenda to follow another.
        Tecla(Qt::Key_Tab);
        ASSERT_EQ(ventana_->Grid()->CampoActual(), "Articulo");
    }
    // Lines are typed from here on. Entering the grid also fixes the customer, so TeclearCliente
    // has to come first.
    void EntrarEnRejilla() {
        ventana_->Grid()->setFocus(Qt::TabFocusReason);
        Esperar();
    }

    std::unique_ptr<TGridTickets> ventana_;
    // Installed by pointer in SetUp, so TearDown has to remove it before this member goes.
    SalidaGrabada salida_;
};

TEST_F(GridTicketsTest, UnTicketDeTresPrendasPorLaCabeceraYLaRejilla) {
    // Has to live until F9: the ticket is unpaid, so printing first opens the collection window,
    // which this script accepts without money.
    const Dialogos cobro(CobrarNada);
    Abrir();
    // No ticket yet: the window starts a new one, its number drawn and stored at once.
    EXPECT_EQ(Caja("EditTicket")->text(), "121");
    EXPECT_EQ(Contador(), 121);
    EXPECT_EQ(Foco(), Caja("editCliente"));
    EXPECT_EQ(Caja("EditFEntrega")->text(), "04/06/2024");
    // While a ticket is being created the window cannot be closed; the button comes back once the
    // ticket is stored.
    EXPECT_FALSE(ventana_->findChild<QPushButton*>("BotonCerrar")->isEnabled());

    TeclearCliente("1");
    // A name longer than the ticket's is cut to its 30 characters, on purpose.
    EXPECT_EQ(Caja("EditNombre")->text(), "ANA LOPEZ DE LA FUENTE Y MARTI");
    EXPECT_EQ(Caja("eMovil")->text(), "600111222");

    EntrarEnRejilla();
    EXPECT_TRUE(Caja("editCliente")->isReadOnly()) << "the customer is fixed once lines are typed";
    // Typed in lower case and stored as "CAM", the article's own reference.
    Prenda("cam", "Azul");
    Prenda("PAN");
    Prenda("CAM");
    EXPECT_EQ(Lineas(121), 3);
    EXPECT_EQ(Valor("SELECT Articulo FROM Lineas WHERE Ticket = 121 ORDER BY Linea").toString(),
              "CAM");
    EXPECT_EQ(Valor("SELECT Color FROM Lineas WHERE Ticket = 121 ORDER BY Linea").toString(),
              "Azul");
    // 2,50 + 4,00 + 2,50 = 9,00.
    EXPECT_EQ(ventana_->findChild<QLabel*>("DBText1")->text(), "9,00");

    // Printing stores it, then prints it.
    Tecla(Qt::Key_F9);
    EXPECT_EQ(Valor("SELECT Total FROM Tickets WHERE Ticket = 121").toDouble(), 9.0);
    EXPECT_EQ(Valor("SELECT Nombre FROM Tickets WHERE Ticket = 121").toString(),
              "ANA LOPEZ DE LA FUENTE Y MARTI");
    // A new ticket prints two copies unless the parameter for copies says otherwise.
    EXPECT_EQ(salida_.llamadas.size(), 2);
    EXPECT_TRUE(ventana_->findChild<QPushButton*>("BotonCerrar")->isEnabled());
    EXPECT_FALSE(ventana_->TicketNuevo());
}

TEST_F(GridTicketsTest, LaVentanaCabeEnLaPantalla) {
    Abrir();
    // A 1024x768 counter screen must show the totals and the close button: the window is never
    // wider or taller than the screen, unless its own controls need more.
    const QRect pantalla = ventana_->screen()->availableGeometry();
    const QSize minimo = ventana_->minimumSizeHint();
    // The screen of the test platform can be smaller than the controls need, so the limit is the
    // larger of the two sizes.
    EXPECT_LE(ventana_->width(), std::max(pantalla.width(), minimo.width()));
    EXPECT_LE(ventana_->height(), std::max(pantalla.height(), minimo.height()));
    // Its own controls fit a 1024-pixel-wide screen.
    EXPECT_LE(minimo.width(), 1024);
    // The delivery date of a garment is shown whole, not cut to "26/12/20…".
    QTableView* rejilla = ventana_->Grid();
    // Looks the column up by its field name, so the check holds if the columns change order. The
    // list must contain "Entregado" for the search to end.
    int entrega = 0;
    while (TModeloLineas::Columnas()[entrega].campo != QByteArrayView("Entregado")) ++entrega;
    // The width of a full date in the grid's font, plus 8 pixels of room for the margins.
    EXPECT_GE(rejilla->columnWidth(entrega),
              rejilla->fontMetrics().horizontalAdvance("26/12/2026") + 8);
}

TEST_F(GridTicketsTest, ImprimirResguardoDaUnaEtiquetaPorLineaEnLaImpresoraDeResguardos) {
    SumideroRaw sumidero;
    InstalarImpresoraTicket(sumidero.Fabrica());
    // The sink is local to the test, so the printer must stop using it before it is destroyed. The
    // guard is declared after the sink and so runs before it goes, also when an ASSERT leaves the
    // test early.
    const auto devolver = qScopeGuard([] { InstalarImpresoraTicket(); });
    // Rewrites the setting with the window already open. The next Ctrl+R obeys it, so the window
    // has to read it at each print.
    const auto impresora = [](const QString& nombre) { Ini("Resguardos", nombre); };
    impresora("");
    Abrir();
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    Prenda("PAN");

    // No tag printer: the user is told, and nothing goes to the default printer.
    Tecla(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(msg_->Textos(),
              QStringList("No se ha elegido la impresora de resguardos en la configuración del "
                          "programa. No se ha impreso ningún resguardo."));
    EXPECT_EQ(sumidero.Pedidos(), 0);

    // The ticket, still being created, prints as its header shows it: the garments stored so
    // far, not the one still being typed, whose typing goes on undisturbed.
    impresora("Zebra");
    msg_->Limpiar();
    Prenda("CAM");
    // Typed but not left, so this garment is not a stored line: three tags are expected, not four.
    Teclear("PAN");
    Tecla(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    // Printing the tags must not store the ticket, which is still being created.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets WHERE Ticket = 121").toInt(), 0);
    ASSERT_EQ(sumidero.Documentos().size(), 3);
    for (const SumideroRaw::Documento& d : sumidero.Documentos()) {
        EXPECT_EQ(d.destino, "Zebra");
        EXPECT_EQ(d.titulo, "Resguardo T.121");
        EXPECT_TRUE(
            d.bytes.startsWith("\x1b\x65\x02P=3 ANA LOPEZ DE LA FUENTE Y MARTI (600111222)"));
    }
    // The tag goes out in a single-byte character set, where "ó" is the byte F3. In UTF-8 it would
    // take two bytes and this check would fail.
    EXPECT_TRUE(sumidero.Documentos()[1].bytes.contains("-Pantal\xf3n ()\n\r"));
    // The half-typed article survived the print: Tab accepts it, fills in the description and
    // moves on to the colour.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(ventana_->Grid()->CampoActual(), "Color");
    EXPECT_EQ(Datos->tbLineas->FieldByName("Descripcion").AsString(), "Pantalón");
}

TEST_F(GridTicketsTest, CancelarConYSinLineas) {
    // With these parameters each garment counts for the customer's promotion, and the garments of
    // a ticket share one tag number. Both are written as lines are posted, so cancelling has
    // several things to undo.
    Datos->GrabarConfig(kPromocion, "S", 0);
    Datos->GrabarConfig(kAgruparResguardoSerie, "S", 0);
    Datos->GrabarConfig(kNumeroResguardo, "", 500);
    Sql("INSERT INTO Tickets (Ticket, Fecha) VALUES (100, '2024-05-01')");
    Datos->tbTickets->Refresh();
    Abrir();
    EXPECT_EQ(Caja("EditTicket")->text(), "100");

    // The same key has two uses: F3 starts a ticket while browsing and cancels it while one is
    // being created.
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Caja("EditTicket")->text(), "121");
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    Prenda("CAM");
    // Two garments take the promotion from 4 to 6 but draw a single tag number, 501.
    EXPECT_EQ(Valor("SELECT PromocionPrendas FROM Clientes WHERE Numero = 1").toInt(), 6);
    EXPECT_EQ(Datos->LeerConfigNumero(kNumeroResguardo), 501);

    // The answer is set before the key, because the question is asked while the key is being
    // handled.
    msg_->ResponderNo();
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Lineas(121), 2) << "No keeps the ticket";
    msg_->ResponderSi();
    Tecla(Qt::Key_F3);
    EXPECT_TRUE(msg_->Dijo("¿ Está seguro de querer cancelar este ticket ?"));
    // Yes takes back everything the ticket had written: its lines, the two promotion garments, the
    // tag number 501 and the ticket number 121. The window returns to ticket 100.
    EXPECT_EQ(Lineas(121), 0);
    EXPECT_EQ(Valor("SELECT PromocionPrendas FROM Clientes WHERE Numero = 1").toInt(), 4);
    EXPECT_EQ(Datos->LeerConfigNumero(kNumeroResguardo), 500);
    EXPECT_EQ(Contador(), 120);
    EXPECT_EQ(Caja("EditTicket")->text(), "100");
    EXPECT_TRUE(ventana_->findChild<QPushButton*>("BotonCerrar")->isEnabled());

    // Without entering the grid: no customer changes; the number goes back.
    Sql("UPDATE Clientes SET PromocionPrendas = 9 WHERE Numero = 1");
    // The 9 was written by SQL after the first cancel. A cancel that put back a remembered count,
    // such as 4, would overwrite it, so it has to stay as it is.
    Tecla(Qt::Key_F3);
    TeclearCliente("1");
    msg_->ResponderSi();
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Valor("SELECT PromocionPrendas FROM Clientes WHERE Numero = 1").toInt(), 9);
    EXPECT_EQ(Contador(), 120);
}

TEST_F(GridTicketsTest, UnNumeroQueOtraEstacionYaGuardoLlevaASuTicket) {
    Sql("INSERT INTO Tickets (Ticket, Fecha, Nombre) VALUES (100, '2024-05-01', 'A')");
    // The counter is still at 120, so the next number drawn is 121, which is already stored here
    // under another name.
    Sql("INSERT INTO Tickets (Ticket, Fecha, Nombre) VALUES (121, '2024-05-02', 'OTRA')");
    Sql("INSERT INTO Lineas (Ticket, Articulo) VALUES (121, 'CAM')");
    Datos->tbTickets->Refresh();
    Abrir();
    Tecla(Qt::Key_Home);  // any key: the window shows the last ticket first
    // Moves away from 121 first, so that showing it afterwards can only come from F3.
    ASSERT_TRUE(Datos->tbTickets->FindKey({100}));
    Tecla(Qt::Key_F3);
    // The number found taken is not returned to the counter. That way the next F3 gets past it and
    // draws 122.
    EXPECT_EQ(Contador(), 121);
    EXPECT_FALSE(ventana_->TicketNuevo());
    EXPECT_EQ(Caja("EditTicket")->text(), "121");
    EXPECT_EQ(Caja("EditNombre")->text(), "OTRA") << "the header and its lines agree";
    EXPECT_EQ(Datos->tbLineas->RecordCount(), 1);
    Tecla(Qt::Key_F3);
    EXPECT_TRUE(ventana_->TicketNuevo());
    EXPECT_EQ(Caja("EditTicket")->text(), "122");
    EXPECT_EQ(Contador(), 122);
}

TEST_F(GridTicketsTest, UnTicketSinLineasSeDescartaYSuNumeroQuedaUsado) {
    Sql("INSERT INTO Tickets (Ticket, Fecha) VALUES (100, '2024-05-01')");
    Datos->tbTickets->Refresh();
    Abrir();
    Tecla(Qt::Key_F3);
    TeclearCliente("1");
    Tecla(Qt::Key_F9);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets").toInt(), 1);
    // The empty ticket is thrown away but its number is not given back, unlike a cancel, which
    // would have returned the counter to 120.
    EXPECT_EQ(Contador(), 121);
    EXPECT_EQ(Caja("EditTicket")->text(), "100");
}

TEST_F(GridTicketsTest, CerrarCierraLaVentanaSalvoMientrasSeCreaUnTicket) {
    Sql("INSERT INTO Tickets (Ticket, Fecha) VALUES (100, '2024-05-01')");
    Datos->tbTickets->Refresh();
    Abrir();
    Tecla(Qt::Key_F3);
    // The window refuses a plain close too, not just its own button, while a ticket is being
    // created.
    ventana_->close();
    EXPECT_TRUE(ventana_->isVisible()) << "a ticket being created keeps the window";
    msg_->ResponderSi();
    Tecla(Qt::Key_F3);
    QTest::mouseClick(ventana_->findChild<QPushButton*>("BotonCerrar"), Qt::LeftButton);
    EXPECT_FALSE(ventana_->isVisible());
    EXPECT_EQ(ventana_->result(), QDialog::Accepted);

    // Cancelling the only ticket of a company closes the window.
    Sql("DELETE FROM Tickets");
    Datos->tbTickets->Refresh();
    // With no tickets to show, the window starts a new one by itself. Cancelling it leaves nothing
    // to go back to, so the window closes.
    Abrir();
    EXPECT_TRUE(ventana_->TicketNuevo());
    msg_->ResponderSi();
    Tecla(Qt::Key_F3);
    EXPECT_FALSE(ventana_->isVisible());
}

TEST_F(GridTicketsTest, EnUnaEmpresaDeConsultaNuevoSeNiega) {
    Sql("INSERT INTO Tickets (Ticket, Fecha) VALUES (100, '2024-05-01')");
    Datos->tbTickets->Refresh();
    // Company 1000 is an archive, where tickets can be looked at but not created.
    Estado.EmpresaActual = 1000;
    Abrir();
    Tecla(Qt::Key_F3);
    EXPECT_TRUE(msg_->Dijo(TextoEmpresaConsulta()));
    EXPECT_EQ(Contador(), 120);
    EXPECT_FALSE(ventana_->TicketNuevo());
    // Asked directly, the window answers 0 for "no number" and leaves the counter at 120, so no
    // number is used up by a refused ticket.
    EXPECT_EQ(ventana_->SiguienteNumero(), 0);
    EXPECT_EQ(Contador(), 120);
}

TEST_F(GridTicketsTest, UnPuntoEnElPrecioSeEscribeComoComa) {
    Abrir();
    TeclearCliente("1");
    EntrarEnRejilla();
    Teclear("CAM");
    Tecla(Qt::Key_Tab);
    // From the colour, three Tabs pass the remark and the type and reach the price.
    for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Tab);
    ASSERT_EQ(ventana_->Grid()->CampoActual(), "Precio");
    Tecla(Qt::Key_Backspace);
    Teclear("12.5");
    // While a cell is being typed the focus is in its editor. The cast gives null if the focus is
    // anywhere else, and the ASSERT stops before it is used.
    auto* caja = qobject_cast<QLineEdit*>(Foco());
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->text(), "12,5");
}

// Checks that the order is registered under the name the menus use; it is found in the catalogue
// but not run.
TEST_F(GridTicketsTest, LaOrdenDeAlbaranesAbreLaVentanaReal) {
    TCatalogoVentanas catalogo;
    RegistrarMostrador(catalogo);
    EXPECT_TRUE(bool(catalogo.BuscarOrden("TGridTickets")));
}

TEST_F(GridTicketsTest, BuscarAlbaranesBuscaConUnIntroYEligeConOtro) {
    Sql("INSERT INTO Tickets (Ticket, Fecha, Nombre) VALUES (123, '2024-05-01', 'A')");
    Sql("INSERT INTO Tickets (Ticket, Fecha, Nombre) VALUES (124, '2024-05-01', 'B')");
    TBuscarAlbaranes buscar(*Datos->Alias);
    buscar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&buscar));
    QLineEdit* e = buscar.eBuscar();
    QTest::keyClicks(e, "123");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_TRUE(buscar.isVisible()) << "the first Enter searches";
    // Turns "123" into "124". The text no longer matches the last search, so the next Enter
    // searches and does not choose.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, "4");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_TRUE(buscar.isVisible()) << "a changed text searches again";
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(buscar.result(), QDialog::Accepted);
    EXPECT_EQ(buscar.Ticket(), 124);
}

TEST_F(GridTicketsTest, LosDialogosDeFechaTarjetaYCliente) {
    Reloj::Fijar(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    // The date box opens on the day after the stored one, 15 March, and not on a date taken from
    // the clock.
    Datos->GrabarConfig(kFechaEntrega, "14/03/2024", 0);
    {
        TFormNuevaFecha fecha(*Datos);
        fecha.show();
        auto* caja = fecha.findChild<QDateEdit*>("eFecha");
        EXPECT_EQ(caja->date(), QDate(2024, 3, 15));
        caja->setDate(QDate(2024, 3, 20));
        // Cancelling still stores the date: 20/03/2024 is in the parameter afterwards.
        fecha.reject();
        EXPECT_EQ(Datos->LeerConfigLiteral(kFechaEntrega), "20/03/2024")
            << "whatever way it closes";
    }
    {
        TFormAsignarTarjeta tarjeta;
        tarjeta.show();
        // The letter is dropped and the number stops at eight digits, so the last 9 is lost as
        // well.
        QTest::keyClicks(tarjeta.findChild<QLineEdit*>("edtTar"), "12345x6789");
        EXPECT_EQ(tarjeta.Numero(), "12345678");
        tarjeta.close();
        EXPECT_EQ(tarjeta.result(), QDialog::Rejected) << "the close box cancels";
    }
    {
        TMantSelCli sel(*Datos->Alias);
        sel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sel));
        auto* caja = sel.findChild<QLineEdit*>("EditCliente");
        EXPECT_EQ(caja->text(), "1") << "the first customer";
        caja->selectAll();
        // There is no customer 77: the dialog says so and stays open for another number. Typing 1
        // over it is then accepted.
        QTest::keyClicks(caja, "77");
        QTest::mouseClick(sel.findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
        EXPECT_TRUE(msg_->Dijo(" Cliente no encontrado "));
        EXPECT_TRUE(sel.isVisible());
        caja->selectAll();
        QTest::keyClicks(caja, "1");
        QTest::mouseClick(sel.findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
        EXPECT_EQ(sel.result(), QDialog::Accepted);
        EXPECT_EQ(sel.Cliente(), 1);
    }
}

TEST_F(GridTicketsTest, ImprimirUnTicketNuevoDaSusCopiasYSusResguardosYLuegoUnaSola) {
    const Dialogos cobro(CobrarNada);
    SumideroRaw sumidero;
    InstalarImpresoraTicket(sumidero.Fabrica());
    const auto devolver = qScopeGuard([] { InstalarImpresoraTicket(); });
    Ini("Resguardos", "Zebra");
    // Three copies in place of the usual two, so that the parameter is seen to be obeyed.
    Datos->GrabarConfig(kCopiasNuevoTicket, QString(), 3);
    Abrir();
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    Prenda("PAN");
    // A garment whose article is in, the rest still to be typed, is stored before the ticket
    // is printed.
    Teclear("PAN");
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(ventana_->Grid()->CampoActual(), "Color");
    // F9 posts the unfinished line, stores the ticket and prints it. The total includes that line:
    // 2,50 + 4,00 + 4,00 = 10,50.
    Tecla(Qt::Key_F9);
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    EXPECT_EQ(Lineas(121), 3);
    EXPECT_EQ(Valor("SELECT Total FROM Tickets WHERE Ticket = 121").toDouble(), 10.5);
    EXPECT_EQ(salida_.llamadas, QStringList(3, "imprimir Tiquets"));
    EXPECT_TRUE(salida_.texto.contains("TOTAL: 10,50 Eur")) << salida_.texto.toStdString();
    EXPECT_TRUE(salida_.texto.contains("NO   PAGADO"));
    EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8("Pantalón             1    4,00    4,00")))
        << salida_.texto.toStdString();
    // Three copies go to the ticket printer and then three tags, one per line, to the tag printer.
    // The two outputs are recorded apart, in salida_ and in the sink.
    ASSERT_EQ(sumidero.Documentos().size(), 3) << "one tag per line, after the copies";
    EXPECT_EQ(sumidero.Documentos().first().destino, "Zebra");
    EXPECT_FALSE(ventana_->TicketNuevo());
    // The flag is global and must be down once printing ends, whatever its result.
    EXPECT_FALSE(Estado.Imprimiendo);
    EXPECT_EQ(Foco(), Caja("EditTicket"));
    EXPECT_TRUE(Caja("editCliente")->isReadOnly()) << "back to browsing";

    // Printed again it is a reprint: one copy and no tags.
    Tecla(Qt::Key_F9);
    // Three copies from the first print and one from the reprint. The tags stay at three because
    // only the first print of a new ticket gives them.
    EXPECT_EQ(salida_.llamadas.size(), 4);
    EXPECT_EQ(sumidero.Documentos().size(), 3);
}

TEST_F(GridTicketsTest, UnFalloAlImprimirDejaElTicketNuevoYLasLineasComoEstaban) {
    const Dialogos cobro(CobrarNada);
    // Makes the recorded output fail. Each attempt is still added to its list of calls.
    salida_.fallar = true;
    Abrir();
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    Prenda("PAN");
    Tecla(Qt::Key_F9);
    EXPECT_EQ(msg_->Textos(), QStringList("La impresora no responde."));
    EXPECT_EQ(salida_.llamadas.size(), 1) << "no second copy after a failure";
    // The ticket is stored before it is printed, so a printer that fails does not lose it.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets WHERE Ticket = 121").toInt(), 1);
    EXPECT_FALSE(Estado.Imprimiendo);
    EXPECT_TRUE(ventana_->TicketNuevo()) << "it can still be printed as the new ticket it is";
    // A table left with its controls disabled would stop refreshing the grid, so they have to be
    // enabled again after the failure too.
    EXPECT_FALSE(Datos->tbLineas->ControlsDisabled());
    EXPECT_EQ(ventana_->Grid()->model()->rowCount(), 2);

    salida_.fallar = false;
    msg_->Limpiar();
    Tecla(Qt::Key_F9);
    // One failed call plus two good ones. The ticket kept its new mark, so the retry prints the
    // full number of copies and not the single one of a reprint.
    EXPECT_EQ(salida_.llamadas.size(), 3) << "the two copies of the new ticket";
    EXPECT_FALSE(ventana_->TicketNuevo());
}

TEST_F(GridTicketsTest, SinImprimirTicketsOSinPrendasNoSaleNada) {
    const Dialogos cobro(CobrarNada);
    // With this parameter F9 stores the ticket and prints nothing.
    Datos->GrabarConfig(kNoImprimirTicket, "S", 0);
    Abrir();
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    Tecla(Qt::Key_F9);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets WHERE Ticket = 121").toInt(), 1);
    EXPECT_TRUE(salida_.llamadas.isEmpty());
    EXPECT_EQ(msg_->Cuantos(), 0);
    EXPECT_TRUE(ventana_->TicketNuevo()) << "parameter 24 leaves the new-ticket mark";

    // A new ticket without garments is not kept, and says so.
    Datos->GrabarConfig(kNoImprimirTicket, "N", 0);
    // The last ticket still carries the new mark but is already stored, so F3 starts 122 and does
    // not cancel 121.
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Caja("EditTicket")->text(), "122");
    TeclearCliente("1");
    Tecla(Qt::Key_F9);
    EXPECT_EQ(msg_->Textos(),
              QStringList(QString::fromUtf8(" El albarán no tiene prendas: no se ha guardado ")));
    EXPECT_TRUE(salida_.llamadas.isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets WHERE Ticket = 122").toInt(), 0);
    // The empty ticket is dropped and the window returns to the last one stored, now without the
    // new mark.
    EXPECT_EQ(Caja("EditTicket")->text(), "121");
    EXPECT_FALSE(ventana_->TicketNuevo());
}

TEST_F(GridTicketsTest, TicketFacturaImprimeElTicketFinalDelAlbaran) {
    Sql("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total) VALUES (100, '2024-05-01', 1, "
        "'ANA', 12.1)");
    // The ticket and its final ticket point at each other: NumTicketFinal 7 here and TicketAlbaran
    // 101 in the other row. The amounts agree: 20 plus 21 % is 24,20.
    Sql("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, NumTicketFinal) VALUES (101, "
        "'2024-05-02', 1, 'ANA', 24.2, 7)");
    Sql("INSERT INTO TicketFinal (Numero, TicketAlbaran, Fecha, Cliente, Nombre, Bases, Tipo, "
        "Cuotas, Total) VALUES (7, 101, '2024-05-02', 1, 'ANA', 20, 21, 4.2, 24.2)");
    Datos->tbTickets->Refresh();
    Abrir();
    EXPECT_EQ(Caja("EditTicket")->text(), "101");
    QTest::mouseClick(ventana_->findChild<QPushButton*>("btnPrintFac"), Qt::LeftButton);
    EXPECT_EQ(salida_.llamadas, QStringList("imprimir Tiquets"));
    EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8("TICKET Nº 7")));
    EXPECT_TRUE(salida_.texto.contains("24,20"));
    // A ticket without a final ticket prints nothing.
    ASSERT_TRUE(Datos->tbTickets->FindKey({100}));
    // Ticket 100 has no NumTicketFinal, so the button does nothing: the count stays at the one
    // print made before, and no message appears.
    QTest::mouseClick(ventana_->findChild<QPushButton*>("btnPrintFac"), Qt::LeftButton);
    EXPECT_EQ(salida_.llamadas.size(), 1);
    EXPECT_EQ(msg_->Cuantos(), 0);
}

// ---- the commands of the ticket shown

class ComandosAlbaranTest : public GridTicketsTest {
  protected:
    // Adds what the commands need beyond the base company: a raw printer that can be read back, a
    // VAT rate, a payment method and a second customer.
    void SetUp() override {
        GridTicketsTest::SetUp();
        if (HasFatalFailure()) return;
        InstalarImpresoraTicket(sumidero_.Fabrica());
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Efectivo', 'C')");
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (2, 'LUIS')");
    }
    // Undoes in reverse order: the printer lets go of sumidero_ first, then the base closes the
    // window and the company.
    void TearDown() override {
        InstalarImpresoraTicket();
        GridTicketsTest::TearDown();
    }
    // Writes a stored ticket with a single garment for its whole total. `extra` holds the values
    // of Factura and NumTicketFinal, as in "3, 7"; when it is empty those columns are left out.
    // The day follows from the number: 142 % 28 + 1 gives 3 May.
    void Ticket(int n, int cliente, double total, double entregado, const QString& extra = {}) {
        Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, Entregado%1) "
                    "VALUES (%2, '2024-05-%3', %4, 'T%2', %5, %6%7)")
                .arg(extra.isEmpty() ? "" : ", Factura, NumTicketFinal")
                .arg(n)
                .arg(n % 28 + 1, 2, 10, QChar('0'))
                .arg(cliente)
                .arg(total)
                .arg(entregado)
                .arg(extra.isEmpty() ? "" : ", " + extra));
        // The line has no delivery date, so its garment counts as still in the shop.
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Descripcion, Cantidad, Precio, Total) "
                    "VALUES (%1, 'CAM', 'Camisa', 1, %2, %2)")
                .arg(n)
                .arg(total));
    }
    int Cajones() {
        int n = 0;
        for (const SumideroRaw::Documento& d : sumidero_.Documentos())
            n += d.titulo == "Abriendo Cajon";
        return n;
    }
    void Boton(const char* nombre) {
        QTest::mouseClick(ventana_->findChild<QPushButton*>(nombre), Qt::LeftButton);
        Esperar();
    }
    // What one command did, as the user saw it: the windows it opened (each cancelled), what
    // he was told, a ticket printed, the drawer opened.
    QString Resultado(const std::function<void()>& orden) {
        msg_->Limpiar();
        // Both recorders keep growing through the test, so what one command did is the difference
        // from these counts.
        const int impresos = salida_.llamadas.size();
        const int cajones = Cajones();
        QStringList r;
        {
            // Without a script the windows are noted and cancelled. The block ends the watching
            // before the result is put together.
            const Dialogos abiertos;
            orden();
            r = abiertos.Nombres();
        }
        // The parts keep a fixed order: windows, messages, "imprime", "cajon". A command that did
        // nothing gives an empty text, which is what the table below expects for an ignored one.
        r << msg_->Textos();
        if (salida_.llamadas.size() > impresos) r << "imprime";
        if (Cajones() > cajones) r << "cajon";
        return r.join(" | ");
    }

    SumideroRaw sumidero_;
};

TEST_F(ComandosAlbaranTest, LasOrdenesSegunElEstadoDelAlbaran) {
    Ticket(130, 1, 10, 0);           // browsed, money pending
    Ticket(131, 1, 10, 10.004);      // paid to the cent
    Ticket(132, 1, 10, 10, "3, 7");  // invoiced, with its final ticket
    Datos->tbTickets->Refresh();
    Abrir();
    // Each command is given as the user gives it, by key or by button. The map is searched by name
    // and its own order does not matter; the order of running is that of `casos`.
    const std::map<QString, std::function<void()>> ordenes = {
        {"Pagos", [] { Tecla(Qt::Key_F5); }},
        {"Cobrar", [] { Tecla(Qt::Key_F6); }},
        {"Cajon", [] { Tecla(Qt::Key_F8); }},
        {"Imprimir", [] { Tecla(Qt::Key_F9); }},
        {"Pendientes", [] { Tecla(Qt::Key_F12); }},
        {"Observaciones", [this] { Boton("bOBserva"); }},
        {"Consumos", [this] { Boton("bConsumos"); }},
        {"Fotos", [this] { Boton("bImagen"); }},
        {"Facturar", [] { Tecla(Qt::Key_I, Qt::ControlModifier); }},
        {"TicketFinal", [] { Tecla(Qt::Key_G, Qt::ControlModifier); }},
    };
    const QString consulta = TextoEmpresaConsulta();
    const QString creando =
        QString::fromUtf8(" El albarán todavía se está creando: grábelo antes de ");
    // One row per command, with the text expected from Resultado in each state of the ticket.
    struct Caso {
        const char* orden;
        QString nuevo, consultado, pagado, facturado, archivo;
    };
    // In the order they run: the final ticket last, since it changes the ticket.
    const Caso casos[] = {
        {"Pagos", "", "TMantControlPagos", "TMantControlPagos", "TMantControlPagos", consulta},
        {"Cobrar", "", "TMantControlCobros", QString::fromUtf8(" Albarán pagado íntegramente "),
         QString::fromUtf8(" Albarán pagado íntegramente "), consulta},
        {"Cajon", "", "cajon", "cajon", "cajon", "cajon"},
        {"Imprimir", "TMantControlCobros", "TMantControlCobros", "imprime", "imprime", "imprime"},
        {"Pendientes", "", "TMantSelCli", "TMantSelCli", "TMantSelCli", "TMantSelCli"},
        {"Observaciones", "TFormObservaciones", "TFormObservaciones", "TFormObservaciones",
         "TFormObservaciones", "TFormObservaciones"},
        {"Consumos", "TMantClientes", "TMantClientes", "TMantClientes", "TMantClientes", consulta},
        {"Fotos", "TFormTicketsImagenes", "TFormTicketsImagenes", "TFormTicketsImagenes",
         "TFormTicketsImagenes", "TFormTicketsImagenes"},
        {"Facturar", creando + "facturarlo ", "TFormFacturar", "TFormFacturar",
         " Este ticket ya esta facturado ", consulta},
        {"TicketFinal", creando + "generar su ticket final ",
         " Ticket final con número 1 creado correctamente.",
         " Ticket final con número 2 creado correctamente.",
         QString::fromUtf8("Este albarán ya tiene un ticket asociado con nº 7"), consulta},
    };
    // Runs the commands over one state. The pointer to member chooses which column of the table
    // holds the expected texts.
    const auto recorrer = [&](const char* estado, QString Caso::*esperado) {
        for (const Caso& c : casos) {
            EXPECT_EQ(Resultado(ordenes.at(c.orden)), c.*esperado) << estado << " " << c.orden;
            // A command may have opened a window; the ticket window must be active again or the
            // next key would find no focus.
            ventana_->activateWindow();
            Esperar();
        }
    };
    // Moves the table to that ticket and puts the focus in the header, so that the keys that
    // follow reach the window.
    const auto en = [&](int ticket) {
        ASSERT_TRUE(Datos->tbTickets->FindKey({ticket}));
        Esperar();
        Caja("EditTicket")->setFocus();
    };
    // The states depend on this order: the final ticket made for 130 gets number 1 and the one for
    // 131 gets number 2. Ticket 132 already has number 7 and refuses another.
    en(130);
    recorrer("consultado", &Caso::consultado);
    en(131);
    // 10,004 against 10 differs by less than a cent, so the ticket counts as paid: it is not
    // collected again and it prints at once.
    recorrer("pagado", &Caso::pagado);
    en(132);
    recorrer("facturado", &Caso::facturado);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Caja").toInt(), 0) << "every window was cancelled";

    // Ticket 130 again, still unpaid. Nothing can be collected in an archive, so printing goes
    // ahead without the collection window that opened for it before.
    Estado.EmpresaActual = 1000;
    en(130);
    recorrer("archivo", &Caso::archivo);
    // Back to the ordinary company before F3, which an archive would refuse.
    Estado.EmpresaActual = 1;

    Tecla(Qt::Key_F3);
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    // While the ticket is being created most keys are ignored. Invoicing and the final ticket
    // explain why they cannot go on, and printing asks for the money first.
    recorrer("nuevo", &Caso::nuevo);
    EXPECT_TRUE(ventana_->TicketNuevo()) << "still being created";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets WHERE Ticket = 121").toInt(), 0);
}

TEST_F(ComandosAlbaranTest, ImprimirUnAlbaranNuevoSinPagarLoCobraPrimero) {
    const QString carpeta = Rutas::Unir(Rutas::RaizDatos(), "battista");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    Datos->GrabarConfig(kBattista, "S", 0);
    Datos->GrabarConfig(kCarpetaDatosBattista, carpeta, 0);
    // Gives the articles the Almacen value that the gift added below has too. A line in the
    // conveyor's file is expected for each of their garments.
    Sql("UPDATE Articulos SET Almacen = 1");
    Abrir();
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("CAM");
    Prenda("PAN");

    // Cancelled: nothing is printed and the ticket goes on being typed.
    {
        const Dialogos cancelado;
        Tecla(Qt::Key_F9);
        EXPECT_EQ(cancelado.Nombres(), QStringList("TMantControlCobros"));
    }
    EXPECT_TRUE(salida_.llamadas.isEmpty());
    // While a cell is being typed the focus is in an editor inside the grid, so either place means
    // that the typing goes on.
    EXPECT_TRUE(Foco() == ventana_->Grid() || ventana_->Grid()->isAncestorOf(Foco()));
    EXPECT_TRUE(ventana_->TicketNuevo());
    EXPECT_FALSE(QFile::exists(carpeta + "/AUTOMAT.IN"));

    // Collected: 10,00 handed over against 6,50; the ticket is stored, its garments go to the
    // external conveyor, its final ticket is made, and it prints with what was handed over.
    const Dialogos cobrado([](QWidget* w) {
        auto* cobro = qobject_cast<TMantControlCobros*>(w);
        ASSERT_NE(cobro, nullptr);
        cobro->editSuEntrega()->selectAll();
        QTest::keyClicks(cobro->editSuEntrega(), "10");
        // Leaving the box makes the window take in the amount. As 10,00 covers the 6,50, the final
        // ticket is then ticked by itself, which is checked before accepting.
        QTest::keyClick(cobro->editSuEntrega(), Qt::Key_Tab);
        Esperar();
        EXPECT_TRUE(cobro->chkTicket()->isChecked());
        QTest::mouseClick(cobro->findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
    });
    Tecla(Qt::Key_F9);
    EXPECT_EQ(cobrado.Nombres(), QStringList("TMantControlCobros"));
    // What is booked is the 6,50 owed, both on the ticket and in the cash row, and not the 10,00
    // handed over. The 3,50 of difference appears only as change on the printed ticket.
    EXPECT_DOUBLE_EQ(Valor("SELECT Entregado FROM Tickets WHERE Ticket = 121").toDouble(), 6.5);
    EXPECT_DOUBLE_EQ(Valor("SELECT Cobros FROM Caja").toDouble(), 6.5);
    EXPECT_EQ(Valor("SELECT NumTicketFinal FROM Tickets WHERE Ticket = 121").toInt(), 1);
    QFile orden(carpeta + "/AUTOMAT.IN");
    ASSERT_TRUE(orden.open(QIODevice::ReadOnly));
    const QList<QByteArray> filas = orden.readAll().split('\n');
    // Two garments give three pieces, because the last line also ends in a line break and leaves
    // an empty piece after it.
    ASSERT_EQ(filas.size(), 3) << "one line per garment";
    // The ticket number is filled with zeros up to seven digits.
    EXPECT_TRUE(filas[0].startsWith("0000121")) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].endsWith("SR\r"));
    EXPECT_EQ(salida_.llamadas.size(), 2) << "the new ticket's copies";
    EXPECT_TRUE(salida_.texto.contains("10,00")) << salida_.texto.toStdString();
    EXPECT_TRUE(salida_.texto.contains("3,50")) << "the change";
    EXPECT_TRUE(salida_.texto.contains("P A G A D O"));
    EXPECT_FALSE(ventana_->TicketNuevo());
    EXPECT_TRUE(Caja("editCliente")->isReadOnly()) << "back to browsing";
    EXPECT_EQ(Foco(), Caja("EditTicket"));

    // A new ticket with nothing to pay prints at once, and its garments go out too.
    orden.close();
    // Removed so that what is read next can only have been written for the second ticket.
    ASSERT_TRUE(orden.remove());
    Sql("INSERT INTO Articulos (Referencia, Articulo, Precio, Almacen) VALUES ('GRA', 'Regalo', 0, "
        "1)");
    Tecla(Qt::Key_F3);
    TeclearCliente("1");
    EntrarEnRejilla();
    Prenda("GRA");
    {
        const Dialogos ninguno;
        Tecla(Qt::Key_F9);
        // A price of 0 leaves nothing pending, so no collection window comes between the key and
        // the print.
        EXPECT_TRUE(ninguno.Nombres().isEmpty());
    }
    // Two copies of this ticket on top of the two of the one before.
    EXPECT_EQ(salida_.llamadas.size(), 4);
    ASSERT_TRUE(orden.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orden.readAll().startsWith("0000122"));
}

TEST_F(ComandosAlbaranTest, UnCobroQueNoSeGrabaNoDejaDineroEnCajaYElAlbaranCobradoNoSeCancela) {
    // A ticket to return to: without one, cancelling the new ticket would close the window.
    Ticket(100, 1, 10, 10);
    Datos->tbTickets->Refresh();
    Abrir();
    const auto caja = [this] { return Valor("SELECT COUNT(*) FROM Caja").toInt(); };
    // Types a ticket of 2,50 + 4,00 = 6,50. It is used again after each ending to see what the
    // next ticket finds.
    const auto nuevo = [this] {
        Tecla(Qt::Key_F3);
        TeclearCliente("1");
        EntrarEnRejilla();
        Prenda("CAM");
        Prenda("PAN");
    };
    // 10,00 handed over against 6,50.
    const auto cobrar = [](QWidget* w) {
        auto* cobro = qobject_cast<TMantControlCobros*>(w);
        ASSERT_NE(cobro, nullptr);
        cobro->editSuEntrega()->selectAll();
        QTest::keyClicks(cobro->editSuEntrega(), "10");
        QTest::mouseClick(cobro->findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
    };
    nuevo();

    // The ticket cannot be stored: the user is told, the collection window stays until he
    // leaves it, and the ticket is still being typed, unpaid.
    for (const auto momento :
         {FalloAlGrabarTicket::AlEscribir, FalloAlGrabarTicket::TrasEscribir}) {
        // Says in a failure message which of the two moments was being tried.
        SCOPED_TRACE(momento);
        msg_->Limpiar();
        {
            // While it lives, storing the ticket fails, either at the write or just after it. It
            // ends with the block, so the later attempts store normally.
            const FalloAlGrabarTicket fallo(*Datos->tbTickets, momento);
            const Dialogos cobro(cobrar);
            Tecla(Qt::Key_F9);
            EXPECT_EQ(cobro.Nombres(), QStringList("TMantControlCobros"));
        }
        EXPECT_TRUE(msg_->Dijo(FalloAlGrabarTicket::kCausa))
            << msg_->Textos().join('|').toStdString();
        // The cash row and the ticket go together: even when the failure comes after the ticket
        // was written, neither remains.
        EXPECT_EQ(caja(), 0);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets WHERE Ticket = 121").toInt(), 0);
        EXPECT_TRUE(salida_.llamadas.isEmpty());
        EXPECT_TRUE(ventana_->TicketNuevo());
        // The record is still being inserted, with its number, its two lines and nothing
        // collected, so the user can try again or cancel.
        EXPECT_EQ(Datos->tbTickets->State(), dsInsert);
        EXPECT_EQ(Caja("EditTicket")->text(), "121");
        EXPECT_DOUBLE_EQ(Datos->tbTickets->FieldByName("Entregado").AsFloat(), 0);
        EXPECT_EQ(Lineas(121), 2);
    }
    // So it can still be cancelled: nothing is left of it, the other ticket's garment stays.
    msg_->ResponderSi();
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Lineas(121), 0);
    // Cancelling removes the lines of 121 only.
    EXPECT_EQ(Lineas(100), 1);
    EXPECT_EQ(Contador(), 120);
    EXPECT_EQ(caja(), 0);

    // Collected: the ticket is stored paid beside its cash row, and the window leaves its
    // creating, so the collected ticket is no longer there to cancel.
    nuevo();
    {
        const Dialogos cobro(cobrar);
        Tecla(Qt::Key_F9);
    }
    EXPECT_EQ(caja(), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT Cobros FROM Caja").toDouble(), 6.5);
    // Ticket and cash row hold the same amount, the 6,50 that was owed.
    EXPECT_DOUBLE_EQ(Valor("SELECT Entregado FROM Tickets WHERE Ticket = 121").toDouble(), 6.5);
    EXPECT_EQ(salida_.llamadas.size(), 2);
    EXPECT_FALSE(ventana_->TicketNuevo());
    EXPECT_EQ(Datos->tbTickets->State(), dsBrowse);
    // One button starts and cancels tickets, and its caption shows which. "Nuevo" means that
    // pressing it no longer cancels.
    EXPECT_TRUE(ventana_->findChild<QPushButton*>("BotonNuevo")->text().startsWith("Nuevo"));
    // This file must be gone once no ticket is being created.
    EXPECT_FALSE(QFile::exists(Rutas::Unir(Rutas::CarpetaUsuario(), "TicketEnCurso.ini")));
    // Its command starts the next ticket, whose cancel leaves the collected one alone.
    nuevo();
    EXPECT_EQ(Caja("EditTicket")->text(), "122");
    msg_->ResponderSi();
    Tecla(Qt::Key_F3);
    // Cancelling 122 must not touch the ticket before it: its lines, its cash row and the amount
    // collected are as they were.
    EXPECT_EQ(Lineas(121), 2);
    EXPECT_EQ(caja(), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT Entregado FROM Tickets WHERE Ticket = 121").toDouble(), 6.5);
}

TEST_F(ComandosAlbaranTest, LosAlbaranesPendientesDelClienteElegido) {
    // Paid with its garment still here; paid and delivered; half paid; another customer's.
    Ticket(140, 1, 10, 10);
    Ticket(141, 1, 10, 10);
    // A ticket stays pending while money or garments remain. With both settled, 141 is the one of
    // this customer that must not be listed.
    Sql("UPDATE Lineas SET Entregado = '2024-05-30' WHERE Ticket = 141");
    Ticket(142, 1, 10, 5);
    Ticket(143, 2, 10, 0);
    Datos->tbTickets->Refresh();
    Abrir();
    // Builds one script for both windows that the command opens, the customer's and then the list,
    // and tells them apart by name and by class.
    const auto elegirCliente = [](const QString& numero) {
        return [numero](QWidget* w) {
            if (w->objectName() == "TMantSelCli") {
                auto* caja = w->findChild<QLineEdit*>("EditCliente");
                caja->selectAll();
                QTest::keyClicks(caja, numero);
                QTest::mouseClick(w->findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
            } else if (auto* lista = qobject_cast<TBuscarTicketsPendientes*>(w)) {
                EXPECT_EQ(lista->windowTitle(), "Buscar Tickets ya existentes");
                QTableWidget* rejilla = lista->Rejilla();
                // Listed are 140, paid but not delivered, and 142, half paid.
                ASSERT_EQ(rejilla->rowCount(), 2);
                EXPECT_EQ(rejilla->item(0, 0)->text(), "140");
                EXPECT_EQ(rejilla->item(1, 0)->text(), "142");
                EXPECT_EQ(rejilla->item(1, 2)->text(), "T142");
                EXPECT_EQ(rejilla->item(1, 3)->text(), "03/05/2024");
                rejilla->setFocus();
                // Down goes from the first row to the second, so Enter chooses 142.
                QTest::keyClick(rejilla, Qt::Key_Down);
                QTest::keyClick(rejilla, Qt::Key_Return);
            }
        };
    };
    {
        const Dialogos d(elegirCliente("1"));
        Tecla(Qt::Key_F12);
        EXPECT_EQ(d.Nombres(), QStringList({"TMantSelCli", "bsTickets"}));
    }
    EXPECT_EQ(Caja("EditTicket")->text(), "142");
    // The choice moves the table itself and not just the number in the header, so later commands
    // act on 142.
    EXPECT_EQ(Datos->tbTickets->FieldByName("Ticket").AsInteger(), 142);
    EXPECT_EQ(Foco(), Caja("EditTicket"));

    // A customer with nothing pending is told so.
    Sql("UPDATE Tickets SET Entregado = 10 WHERE Ticket = 143");
    Sql("UPDATE Lineas SET Entregado = '2024-05-30' WHERE Ticket = 143");
    {
        const Dialogos d(elegirCliente("2"));
        Tecla(Qt::Key_F12);
        // The list window does not open when it would be empty; the message takes its place.
        EXPECT_EQ(d.Nombres(), QStringList("TMantSelCli"));
    }
    EXPECT_EQ(msg_->Textos(), QStringList(" No se han encontrado tickets de este cliente "));
    EXPECT_EQ(Caja("EditTicket")->text(), "142");
}

TEST_F(ComandosAlbaranTest, AsignarPerchaPoneLaAlertaDelClienteUnaSolaVez) {
    Sql("UPDATE Clientes SET Telefono2 = '600111222' WHERE Numero = 1");
    Ticket(150, 1, 10, 0);
    // A second garment, so that hanging just one leaves the ticket incomplete.
    Sql("INSERT INTO Lineas (Ticket, Articulo, Cantidad) VALUES (150, 'PAN', 1)");
    Datos->tbTickets->Refresh();
    // Type 2 defers the alert: it is kept as a row and not sent at once, as type 1 would do.
    Datos->GrabarConfig(kTipoEnvioAlertas, "", 2);
    Datos->GrabarConfig(kConceptoAlertas, "Ya puede recoger sus prendas", 0);
    // The hanger window, standing in: it hangs what it is told to and answers as it would.
    int colgar = 1;
    TCatalogoVentanas catalogo;
    // Takes the place of the hanger window and answers true when no line of the ticket is left
    // without a number. It reads `colgar` by reference, so changing that variable changes what the
    // next call hangs.
    catalogo.RegistrarOrden("TMantAsignacionPerchas", [&](QWidget*) {
        Sql(QString("UPDATE Lineas SET Numero = 20 WHERE Ticket = 150 AND Linea IN (SELECT "
                    "Linea FROM Lineas WHERE Ticket = 150 ORDER BY Linea LIMIT %1)")
                .arg(colgar));
        return Valor(
                   "SELECT COUNT(*) FROM Lineas WHERE Ticket = 150 AND (Numero IS NULL OR "
                   "Numero = 0)")
                   .toInt() == 0;
    });
    Abrir(&catalogo);
    QAction* asignar = ventana_->findChild<QAction*>("AsignarPercha1");
    asignar->trigger();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Alertas").toInt(), 0) << "one line is not hung";
    // Now both lines get a hanger, and the answer turns from false to true.
    colgar = 2;
    asignar->trigger();
    EXPECT_EQ(Valor("SELECT Estado FROM Alertas WHERE Ticket = 150").toString(), "P");
    EXPECT_EQ(Valor("SELECT Movil FROM Alertas WHERE Ticket = 150").toString(), "600111222");
    // The ticket is again found fully hung, but its alert already exists and no second one is
    // made.
    asignar->trigger();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Alertas").toInt(), 1);
    EXPECT_EQ(msg_->Cuantos(), 0) << "a deferred alert says nothing";

    // While a ticket is being created nothing happens.
    Tecla(Qt::Key_F3);
    // The ticket is not stored yet, so the command stops before any alert or message.
    asignar->trigger();
    EXPECT_EQ(msg_->Cuantos(), 0);
}

TEST_F(ComandosAlbaranTest, LaTarjetaSoloCambiaConUnNumeroConfirmado) {
    // Set before the window opens, because the card button is expected to be visible with it.
    Datos->GrabarConfig(kBattista, "S", 0);
    Sql("INSERT INTO tarjetas (Numero, Cliente, Nombre) VALUES (111, 1, 'ANA')");
    Sql("INSERT INTO tarjetas (Numero, Cliente, Nombre) VALUES (12345678, 2, 'LUIS')");
    Ticket(160, 1, 10, 0);
    Datos->tbTickets->Refresh();
    Abrir();
    // Builds the script of the card dialog. With `aceptar` false it types and leaves the dialog
    // open, and Dialogos then cancels it.
    const auto tarjeta = [](const QString& numero, bool aceptar) {
        return [=](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>("edtTar"), numero);
            if (aceptar) QTest::mouseClick(w->findChild<QPushButton*>("bAceptar"), Qt::LeftButton);
        };
    };
    // The card of each of the two customers in turn, with an empty text for one who has none.
    const auto tarjetas = [this] {
        QStringList r;
        for (int c : {1, 2})
            r << Valor(QString("SELECT Numero FROM tarjetas WHERE Cliente = %1").arg(c)).toString();
        return r;
    };
    ASSERT_TRUE(ventana_->findChild<QPushButton*>("btnAsignar")->isVisible());
    const QString pregunta =
        QString::fromUtf8("Este cliente ya tiene asignado el nº de tarjeta 111. ¿Desea continuar?");
    // Yes, then the dialog closed without a number: the card stays.
    for (bool aceptar : {false, true}) {
        msg_->Limpiar();
        msg_->ResponderSi();
        const Dialogos d(tarjeta("", aceptar));
        Boton("btnAsignar");
        EXPECT_EQ(d.Nombres(), QStringList("TFormAsignarTarjeta"));
        // Neither closing the dialog nor accepting it empty may change a card, even though the
        // user said yes to the question.
        EXPECT_EQ(tarjetas(), QStringList({"111", "12345678"})) << aceptar;
        EXPECT_EQ(msg_->Textos().first(), pregunta);
    }
    // Comes from the second turn of the loop, where the dialog was accepted without a number.
    EXPECT_EQ(msg_->Textos().last(), " No se ha asignado ninguna tarjeta ");
    // No: no dialog at all.
    msg_->ResponderNo();
    {
        const Dialogos d;
        Boton("btnAsignar");
        EXPECT_TRUE(d.Nombres().isEmpty());
    }
    // Another customer's card passes to this one, which gives up his own.
    msg_->ResponderSi();
    {
        const Dialogos d(tarjeta("12345678", true));
        Boton("btnAsignar");
    }
    // The row of card 111 disappears and 12345678 changes hands, so one card is left and the other
    // customer has none.
    EXPECT_EQ(tarjetas(), QStringList({"12345678", ""}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM tarjetas").toInt(), 1);
}

TEST_F(ComandosAlbaranTest, ObservacionesYConsumos) {
    Ticket(170, 1, 10, 0);
    Datos->tbTickets->Refresh();
    Abrir();
    // Builds a script that writes the remark and leaves by the button named, so that the same
    // steps serve for cancelling and accepting.
    const auto escribir = [](const QString& texto, const char* boton) {
        return [=](QWidget* w) {
            auto* memo = w->findChild<QPlainTextEdit*>("Memo");
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(w->windowTitle(), "Observaciones");
            QTest::keyClicks(memo, texto);
            QTest::mouseClick(w->findChild<QPushButton*>(boton), Qt::LeftButton);
        };
    };
    {
        const Dialogos d(escribir("Mancha en el cuello", "bCancelar"));
        Boton("bOBserva");
    }
    // Cancelled, the field stays null and does not become an empty text.
    EXPECT_TRUE(Valor("SELECT Notas FROM Tickets WHERE Ticket = 170").isNull());
    {
        const Dialogos d(escribir("Mancha en el cuello", "bCorrecto"));
        Boton("bOBserva");
    }
    EXPECT_EQ(Valor("SELECT Notas FROM Tickets WHERE Ticket = 170").toString(),
              "Mancha en el cuello");
    // On a stored ticket the remark is saved at once, and the table must not be left in edit.
    EXPECT_EQ(Datos->tbTickets->State(), dsBrowse);
    EXPECT_FALSE(ventana_->findChild<QAction*>("mObserva")->isEnabled());

    // A ticket being created keeps them when it is stored.
    Tecla(Qt::Key_F3);
    TeclearCliente("1");
    {
        // There is no stored row yet, so the remark waits in the record being created. Typing the
        // lines afterwards must not lose it.
        const Dialogos d(escribir("Sin prisa", "bCorrecto"));
        Boton("bOBserva");
    }
    EntrarEnRejilla();
    Prenda("CAM");
    {
        const Dialogos cobro(CobrarNada);
        Tecla(Qt::Key_F9);
    }
    EXPECT_EQ(Valor("SELECT Notas FROM Tickets WHERE Ticket = 121").toString(), "Sin prisa");

    // The customer's consumption: his editor on its page "Consumos".
    int pagina = -1;
    {
        // Notes the page the editor opens on. The -1 set before would remain if it did not open,
        // and the check below would fail.
        const Dialogos d([&](QWidget* w) { pagina = w->findChild<QTabWidget*>()->currentIndex(); });
        Boton("bConsumos");
        EXPECT_EQ(d.Nombres(), QStringList("TMantClientes"));
    }
    EXPECT_EQ(pagina, TMantClientes::PaginaConsumos);
    EXPECT_EQ(Datos->tbClientes->State(), dsBrowse) << "cancelled, the customer is left as he was";
}

// Adds the messaging test gateway to the fixture of the ticket commands, so that a ticket and the
// alert sent for it can be checked together.
class AlertaAlColgarTest : public MensajesPrueba<ComandosAlbaranTest> {};

TEST_F(AlertaAlColgarTest, ConEnvioInmediatoSeEnviaYLoDice) {
    Sql("INSERT INTO Clientes (Numero, Nombre, Telefono2) VALUES (3, 'EVA', '600123456')");
    // This number is one that the test gateway refuses, which gives the failing half of the test.
    Sql(QString("INSERT INTO Clientes (Numero, Nombre, Telefono2) VALUES (4, 'RAUL', '%1')")
            .arg(kMovilRechazado));
    Ticket(180, 3, 10, 0);
    Ticket(181, 4, 10, 0);
    // Each line already has its hanger, so the order registered below has only to answer that the
    // work is done.
    Sql("UPDATE Lineas SET Numero = 30");
    Datos->tbTickets->Refresh();
    // Type 1 sends the alert as soon as the garments are hung, and the user is told the result.
    Datos->GrabarConfig(kTipoEnvioAlertas, "", 1);
    Datos->GrabarConfig(kConceptoAlertas, QString::fromUtf8("Sus prendas están listas"), 0);
    PasarelaPrueba& pasarela = Pasarela();
    TCatalogoVentanas catalogo;
    catalogo.RegistrarOrden("TMantAsignacionPerchas", [](QWidget*) { return true; });
    Abrir(&catalogo);
    QAction* asignar = ventana_->findChild<QAction*>("AsignarPercha1");

    ASSERT_TRUE(Datos->tbTickets->FindKey({180}));
    asignar->trigger();
    ASSERT_EQ(pasarela.Peticiones(1).size(), 1);
    // The call carries the account data, then the text of the parameter and last the mobile of the
    // ticket's customer.
    EXPECT_EQ(
        pasarela.Peticiones().first().argumentos,
        (QJsonArray{1234, kClave, QString::fromUtf8("Sus prendas están listas"), "600123456"}));
    EXPECT_EQ(msg_->Textos(), QStringList(" Alerta enviado correctamente "));
    // "E" marks the alert as sent, where a deferred one stays at "P".
    EXPECT_EQ(Leer(180).estado, "E");

    // Refused by the gateway: told, and the reason kept in the row.
    msg_->Limpiar();
    ASSERT_TRUE(Datos->tbTickets->FindKey({181}));
    asignar->trigger();
    EXPECT_EQ(msg_->Textos(), QStringList(" Errores en el envio de alertas "));
    EXPECT_EQ(Leer(181).resultado, "I");
    EXPECT_FALSE(Leer(181).motivo.isEmpty());
}
