// The touch-screen sale as the counter meets it, offscreen over a real company at the size of a
// 1024x768 touch screen: tiles tapped, the keyboard typed on, pages stepped through, and what the
// sale collected, what the counters and customers hold and what the user was told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/gui/form_tactil.h"
#include "counter/gui/keyboard.h"
#include "counter/gui/mosaico.h"
#include "counter/impresora_datos.h"
#include "platform/db/tabla.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "platform/rawprint/sumidero_raw.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/gui/dialogo_modal.h"
#include "tests/support/mensajero_guion.h"

namespace {

// Three passes, because handling one round of events can queue further work, such as what a box
// does when it loses the focus, that is run in a later round. A check made earlier could read the
// window half updated.
void Esperar() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

// Fixture for a whole sale: SetUp seeds sellers, families, articles and customers, Abrir shows the
// window over them, and the helpers tap and type as a user would. Widgets are found by object name
// and tiles or keys by the text they carry, so renaming either in the form makes these tests fail.
class FormTactilTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it has to be asked for
        // here before anything uses the database.
        if (HasFatalFailure()) return;
        // The default delivery date is worked out from this clock: 6 May gives 09/05/2024 on the
        // payment page, three days later.
        Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        // Raw printing goes to sumidero_, which records every document. The opening of the cash
        // drawer is seen there too, as a document with its own title.
        InstalarImpresoraTicket(sumidero_.Fabrica());
        ASSERT_TRUE(
            TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", "Tickets", "Tiquets"));
        // MARTA comes first and is the seller proposed when none is given. JAVI differs in type,
        // series and number, so a sale that kept the wrong seller would show it.
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (1, 'MARTA', 'A', 0)");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (2, 'JAVI', 'B', 70)");
        Sql("INSERT INTO productos (Referencia, Descripcion) VALUES ('CAM', 'CAMISERIA')");
        Sql("INSERT INTO productos (Referencia, Descripcion) VALUES ('PAN', 'PANTALONES')");
        // The discounts show who gets them: the VIP customer pays 4,00 for the Pantalón (5 less 20
        // %), while customer 8 pays the full 3,50 for the Camisa in spite of its 10 %.
        Sql("INSERT INTO Articulos (Referencia, Articulo, Familia, Precio, DESCUENTO) VALUES "
            "('CAM', 'Camisa', 'CAM', 3.5, 10)");
        Sql("INSERT INTO Articulos (Referencia, Articulo, Familia, Precio, DESCUENTO) VALUES "
            "('BLU', 'Blusa', 'CAM', 4, 0)");
        Sql("INSERT INTO Articulos (Referencia, Articulo, Familia, Precio, DESCUENTO) VALUES "
            "('PAN', 'Pantalón', 'PAN', 5, 20)");
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (1, 'AZUL')");
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (2, 'ROJO')");
        Sql("INSERT INTO Observaciones (Tipo, Nombre) VALUES (1, 'MANCHA')");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Efectivo', 'C')");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (2, 'Tarjeta', 'T')");
        // One customer is VIP and in capitals, the other neither. Typing "MU" has to find both,
        // which it does only if the search ignores the case.
        Sql("INSERT INTO Clientes (Numero, Nombre, Direccion, Telefono2, VIP) VALUES "
            "(7, 'MUÑOZ GARCIA ANA', 'C/ Mayor 3', '600111222', 1)");
        Sql("INSERT INTO Clientes (Numero, Nombre, Telefono2, VIP) VALUES "
            "(8, 'Muñoz Luis', '600333444', 0)");
        // The tag counter starts at 500, so the first garment of a test takes 501.
        Sql("UPDATE Config SET Numerico = 500, Literal = NULL WHERE Cod = 27");
    }
    // The window goes first because it was built on *Datos, which belongs to the base fixture. The
    // ticket printer and the clock are settings of the whole process and are undone so that they
    // do not reach the next test.
    void TearDown() override {
        ventana_.reset();
        InstalarImpresoraTicket();
        Reloj::Soltar();
        EntornoDatos::TearDown();
    }

    // Shows a new window in place of the earlier one, which is destroyed, so a reference from a
    // previous call must not be used after this. A seller of 0 means none was given, and the
    // window then proposes the first.
    TFormTactil& Abrir(qint64 vendedor = 0) {
        ventana_ = std::make_unique<TFormTactil>(*Datos);
        ventana_->SetVendedorInicial(vendedor);
        // A maximised or full-screen state would win over the resize that follows, and the window
        // would not have the size of the touch screen.
        ventana_->setWindowState(Qt::WindowNoState);
        ventana_->resize(1024, 768);
        ventana_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
        // Focus checks and typed keys need an active window: until then
        // QApplication::focusWidget() is null.
        ventana_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
        Esperar();
        return *ventana_;
    }

    // A miss records a failure with the name and still returns null, since EXPECT does not leave
    // the function. Clic, Tocar and Teclas therefore assert on the pointer before they use it.
    template <typename T = QWidget>
    T* Hijo(const char* nombre) {
        T* w = ventana_->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QLineEdit* Caja(const char* nombre) { return Hijo<QLineEdit>(nombre); }
    // A user cannot tap what is hidden or disabled, so both are asserted before the click. A
    // failed ASSERT ends this helper, not the test that called it.
    void Clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        Esperar();
    }
    void Boton(const char* nombre) { Clic(Hijo<QPushButton>(nombre)); }
    // Taps the tile showing that text on the page of tiles shown.
    void Tocar(const char* mosaico, const QString& texto) {
        TMosaico* m = Hijo<TMosaico>(mosaico);
        ASSERT_NE(m, nullptr);
        // The text is compared with the tile's tooltip, and the first match is tapped. Reaching
        // the end of the loop means that no tile shown carries it.
        for (QToolButton* b : m->Botones()) {
            if (b->toolTip() == texto) return Clic(b);
        }
        FAIL() << "no tile " << texto.toStdString() << " in " << mosaico;
    }
    // A garment of that article, then back to the article tiles for the next one.
    void Prenda(const QString& articulo) {
        // Choosing an article brings up the colour tiles; "bArticulos" goes straight back to the
        // articles, leaving the garment without colour or remark.
        Tocar("imgArt", articulo);
        Boton("bArticulos");
    }
    // The order of the list is the order of the tiles, so comparing it checks the sorting as well
    // as the contents.
    QStringList Teselas(const char* mosaico) {
        QStringList l;
        for (QToolButton* b : Hijo<TMosaico>(mosaico)->Botones()) l << b->toolTip();
        return l;
    }
    // Presses the keys of the on-screen keyboard by their captions.
    void Teclas(const char* teclado, const QStringList& rotulos) {
        auto* t = Hijo<TKeyboard>(teclado);
        ASSERT_NE(t, nullptr);
        // The keys are searched again for each caption. Buttons that are hidden or have no object
        // name are passed over, and if two keys share a caption the last one found is pressed.
        for (const QString& r : rotulos) {
            QPushButton* tecla = nullptr;
            for (QPushButton* b : t->findChildren<QPushButton*>()) {
                if (!b->objectName().isEmpty() && !b->isHidden() && b->text() == r) tecla = b;
            }
            ASSERT_NE(tecla, nullptr) << r.toStdString();
            Clic(tecla);
        }
    }
    // The grid's rows as the user reads them, cells joined by "|".
    static QStringList Filas(QTableView* v) {
        // Takes the text the model gives for display, so amounts read "5,00". Empty cells keep
        // their place between the bars, which lets a test pick a column by its position, as in
        // section('|', 8) for the tag.
        QStringList l;
        for (int f = 0; f < v->model()->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                celdas << v->model()->index(f, c).data().toString();
            l << celdas.join('|');
        }
        return l;
    }
    // The label names the step of the sale: "Cliente", "Articulos" or "Cobro".
    QString Pagina() { return Hijo<QLabel>("lblPagina")->text(); }
    // The customer found by typing `texto` and chosen in the grid.
    void ElegirCliente(const QString& texto, int fila = 0) {
        Caja("eCliente")->setFocus();
        Caja("eCliente")->clear();
        QTest::keyClicks(Caja("eCliente"), texto);
        Esperar();
        auto* grid = Hijo<QTableView>("Grid");
        // The click gives the grid the focus as a tap would. It may also select whatever row lies
        // under it, so the row wanted is selected afterwards.
        Clic(grid->viewport());
        grid->selectRow(fila);
        Esperar();
        Boton("bSeleccionar");
    }
    // Counts the openings since the test began, adding 0 or 1 per document. A test interested in
    // one step takes the number before it and compares.
    int Cajones() {
        int n = 0;
        for (const SumideroRaw::Documento& d : sumidero_.Documentos())
            n += d.titulo == "Abriendo Cajon";
        return n;
    }
    // The literal is pasted between quotes in the SQL text, so it must not contain an apostrophe.
    void Parametro(int cod, const QString& literal) {
        Sql(QString("UPDATE Config SET Literal = '%1' WHERE Cod = %2").arg(literal).arg(cod));
    }

    std::unique_ptr<TFormTactil> ventana_;
    SumideroRaw sumidero_;
};

// Follows one sale through its three pages and then reads what the window collected. Accepting
// only hides the window, so its sale can still be read until the next Abrir or TearDown.
TEST_F(FormTactilTest, UnaVentaConLosDedos) {
    TFormTactil& w = Abrir();
    EXPECT_EQ(Pagina(), "Cliente");
    EXPECT_EQ(Teselas("dbctrlgrdVend"), QStringList({"MARTA", "JAVI"}));
    EXPECT_EQ(Caja("eVendedor")->text(), "MARTA") << "the first seller when none was given";
    Tocar("dbctrlgrdVend", "JAVI");
    EXPECT_EQ(Caja("eVendedor")->text(), "JAVI");

    // The keyboard types into the search, in upper case; the search ignores the case.
    EXPECT_EQ(QApplication::focusWidget(), Caja("eCliente"));
    Teclas("Keyboard1", {"M", "U"});
    EXPECT_EQ(Caja("eCliente")->text(), "MU");
    auto* grid = Hijo<QTableView>("Grid");
    EXPECT_EQ(Filas(grid), QStringList({"7|MUÑOZ GARCIA ANA||C/ Mayor 3||600111222|",
                                        "8|Muñoz Luis||||600333444|"}));
    grid->selectRow(0);
    Boton("bSeleccionar");
    EXPECT_EQ(Pagina(), "Articulos") << "choosing a customer moves on";
    EXPECT_EQ(Caja("eNumero2")->text(), "7");
    EXPECT_EQ(Caja("eNombre2")->text(), "MUÑOZ GARCIA ANA");
    EXPECT_EQ(Caja("eMovil2")->text(), "600111222");
    EXPECT_EQ(Caja("eVendedor2")->text(), "JAVI");

    EXPECT_EQ(Teselas("dbctrlgrdFam"), QStringList({"CAMISERIA", "PANTALONES"}));
    // No family has been tapped yet: the window starts on the first one. Its articles come by
    // name, Blusa before Camisa, although they were inserted the other way round.
    EXPECT_EQ(Hijo<TMosaico>("imgArt")->Titulo(), "ARTICULOS CAMISERIA");
    EXPECT_EQ(Teselas("imgArt"), QStringList({"Blusa", "Camisa"}));
    Tocar("dbctrlgrdFam", "PANTALONES");
    EXPECT_EQ(Hijo<TMosaico>("imgArt")->Titulo(), "ARTICULOS PANTALONES");
    Tocar("imgArt", "Pantalón");
    EXPECT_TRUE(Hijo<TMosaico>("imgColor")->isVisible()) << "a garment asks for its colour";
    Tocar("imgColor", "AZUL");
    EXPECT_TRUE(Hijo<TMosaico>("imgObs")->isVisible()) << "then for its remark";
    Tocar("imgObs", "MANCHA");
    EXPECT_TRUE(Hijo<TMosaico>("imgArt")->isVisible()) << "then for the next garment";
    // The cells are reference, description, colour, remark, quantity, price, total, type and tag.
    // The price stays at 5,00 and the discount shows in the total, 4,00; the counter went from 500
    // to 501, and the garment is at position 0 of that tag.
    EXPECT_EQ(Filas(Hijo<QTableView>("JvDBGrid1")),
              QStringList({"PAN|Pantalón|AZUL|MANCHA|1|5,00|4,00||501,0"}))
        << "a VIP customer: the article's 20 %";
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text(), "TOTAL TICKET : 4,00");

    Boton("bSiguiente");
    EXPECT_EQ(Pagina(), "Cobro");
    EXPECT_EQ(Caja("eTotal")->text(), "4,00");
    EXPECT_EQ(Caja("ePendiente")->text(), "4,00");
    EXPECT_EQ(Caja("eConcepto")->text(), "Cobrado alb. nº");
    EXPECT_EQ(Caja("eFechaEnt")->text(), "09/05/2024");
    EXPECT_EQ(QApplication::focusWidget(), Caja("eEntrega"));
    auto* teclado = Hijo<TKeyboard>("Keyboard2");
    // The payment page opens with the focus on the amount, and the keyboard follows: it is linked
    // to that box and shows digits.
    EXPECT_EQ(teclado->KeyboardMode(), kbmNumeric);
    EXPECT_EQ(teclado->LinkedControl(), Caja("eEntrega"));
    Teclas("Keyboard2", {"1", "0"});
    EXPECT_EQ(Caja("eEntrega")->text(), "10");
    // 10 handed over against 4 gives 6,00 of change. What is pending stops at 0,00 and does not
    // turn into -6,00.
    EXPECT_EQ(Caja("eCambio")->text(), "6,00");
    EXPECT_EQ(Caja("ePendiente")->text(), "0,00");
    EXPECT_TRUE(Hijo<QCheckBox>("chkTicket")->isChecked());
    // The payment tiles must not take the focus from the amount, because leaving that box is what
    // opens the drawer.
    Tocar("dbctrlgrdPago", "Tarjeta");
    EXPECT_EQ(Cajones(), 0) << "tapping a tile leaves the amount being typed";

    Clic(Caja("JvEdit2"));
    EXPECT_EQ(Cajones(), 1) << "the amount left: the drawer opens";
    EXPECT_EQ(teclado->KeyboardMode(), kbmAlphaNumeric);
    EXPECT_EQ(teclado->LinkedControl(), Caja("JvEdit2"));
    Teclas("Keyboard2", {"1", "2", "3"});

    Boton("bFinalizar");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    // Finishing does not open the drawer again: the amount was already confirmed when its box was
    // left.
    EXPECT_EQ(Cajones(), 1);
    // The window now gives back the seller used, JAVI with type 2, for the caller to hand to its
    // next window.
    EXPECT_EQ(w.VendedorInicial(), 2);
    const VentaTactil& v = w.Venta();
    // Customer and seller may be absent from a sale, so both are asserted before they are
    // dereferenced.
    ASSERT_TRUE(v.cliente && v.vendedor);
    EXPECT_EQ(v.cliente->numero, 7);
    EXPECT_EQ(v.vendedor->tipo, 2);
    EXPECT_EQ(v.vendedor->serie, "B");
    ASSERT_EQ(v.lineas.size(), 1);
    EXPECT_EQ(v.lineas[0].observaciones, "MANCHA");
    EXPECT_DOUBLE_EQ(v.lineas[0].resguardo, 501);
    EXPECT_EQ(v.entrega, QDate(2024, 5, 9));
    EXPECT_DOUBLE_EQ(v.total, 4);
    EXPECT_DOUBLE_EQ(v.suEntrega, 10);
    EXPECT_DOUBLE_EQ(v.cambio, 6);
    EXPECT_EQ(v.concepto, "Cobrado alb. nº");
    EXPECT_EQ(v.fpago, 2);
    EXPECT_TRUE(v.ticketFinal);
    EXPECT_EQ(v.tarjeta, "123");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tickets").toInt(), 0) << "the caller writes the ticket";
    EXPECT_EQ(Valor("SELECT Numerico FROM Config WHERE Cod = 27").toInt(), 501)
        << "the tag counter is the window's own to draw";
}

// "Finalizar" checks the customer before the lines, and each refusal moves to the page where the
// missing part can be given. Once nothing is missing it closes from whatever page is shown.
TEST_F(FormTactilTest, FinalizarPideClienteYLineaYCalculaEnCualquierPagina) {
    TFormTactil& w = Abrir();
    Boton("bFinalizar");
    EXPECT_EQ(msg_->UltimoTexto(), " Debes seleccionar un número de cliente ");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Pagina(), "Cliente");

    // "luis" in lower case finds only customer 8, who is not VIP, so the articles keep their full
    // price in what follows.
    ElegirCliente("luis");
    msg_->Limpiar();
    Boton("bFinalizar");
    EXPECT_EQ(msg_->UltimoTexto(), " Debes introducir por lo menos una linea de ticket ");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Pagina(), "Articulos");

    // A garment, and "Finalizar" from the first page: the payment page was never shown.
    Prenda("Camisa");
    Prenda("Blusa");
    Boton("bAnterior");
    ASSERT_EQ(Pagina(), "Cliente");
    msg_->Limpiar();
    Boton("bFinalizar");
    EXPECT_EQ(msg_->Cuantos(), 0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // 3,5 + 4 = 7,5. Nothing was handed over, so the whole of it is pending, and no final ticket
    // is asked for, unlike the sale paid in full.
    EXPECT_DOUBLE_EQ(w.Venta().total, 7.5);
    EXPECT_DOUBLE_EQ(w.Venta().pendiente, 7.5);
    EXPECT_EQ(w.Venta().concepto, "Cobrado alb. nº");
    EXPECT_EQ(w.Venta().lineas.size(), 2);
    EXPECT_FALSE(w.Venta().ticketFinal);
}

TEST_F(FormTactilTest, SinVendedorLaVentaNoSeCierraNiSePierde) {
    // A new shop without sellers: "Finalizar" says so and keeps what was typed.
    Sql("DELETE FROM Vendedores");
    TFormTactil& w = Abrir();
    EXPECT_EQ(Caja("eVendedor")->text(), "");
    ElegirCliente("luis");
    Prenda("Camisa");
    Boton("bFinalizar");
    EXPECT_EQ(msg_->UltimoTexto(), " Debes seleccionar un vendedor ");
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    // The refusal goes back to the first page, where the sellers are, and the line already entered
    // is still in the sale.
    EXPECT_EQ(Pagina(), "Cliente");
    EXPECT_EQ(w.Venta().lineas.size(), 1);
}

TEST_F(FormTactilTest, CerrarAbandonaLaVentaSinPreguntar) {
    TFormTactil& w = Abrir();
    ElegirCliente("luis");
    Tocar("imgArt", "Camisa");
    Boton("bCerrar");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(msg_->Cuantos(), 0);
    EXPECT_EQ(Valor("SELECT Numerico FROM Config WHERE Cod = 27").toInt(), 501)
        << "the tag drawn stays drawn";
}

TEST_F(FormTactilTest, LosResguardosDeDosVentasSeguidas) {
    // Parameters 25 "S" and 37 "N", the common counter at 500.
    TFormTactil& primera = Abrir();
    Tocar("dbctrlgrdVend", "JAVI");
    ElegirCliente("luis");
    // A tag number covers five garments, positions 0 to 4. The sixth one opens the next number,
    // hence 502,0 after 501,4.
    for (int i = 0; i < 6; ++i) Prenda("Camisa");
    QStringList tags;
    for (const QString& fila : Filas(Hijo<QTableView>("JvDBGrid1"))) tags << fila.section('|', 8);
    EXPECT_EQ(tags, QStringList({"501,0", "501,1", "501,2", "501,3", "501,4", "502,0"}));
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text(), "TOTAL TICKET : 21,00");

    // Deleting a garment gives no number back; "Producto" opens a new one.
    auto* lineas = Hijo<QTableView>("JvDBGrid1");
    Clic(lineas->viewport());
    lineas->selectRow(0);
    // A real click on the sixth row makes it the current line, so "bEliminarLinea" removes the
    // garment tagged 502,0 and not the first one.
    QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {},
                      lineas->visualRect(lineas->model()->index(5, 1)).center());
    Esperar();
    Boton("bEliminarLinea");
    Boton("bProducto");
    Tocar("imgArt", "Blusa");
    tags.clear();
    for (const QString& fila : Filas(lineas)) tags << fila.section('|', 8);
    // 502 was drawn and is lost with its garment, so the Blusa gets 503,0.
    EXPECT_EQ(tags, QStringList({"501,0", "501,1", "501,2", "501,3", "501,4", "503,0"}));
    Boton("bFinalizar");
    ASSERT_EQ(primera.result(), QDialog::Accepted);
    // Read now because the next Abrir destroys the window that `primera` refers to.
    const qint64 vendedor = primera.VendedorInicial();
    EXPECT_EQ(vendedor, 2);

    // The caller's next sale, in a new window, opens with the seller of the first.
    TFormTactil& segunda = Abrir(vendedor);
    EXPECT_EQ(Caja("eVendedor")->text(), "JAVI");
    // Marked tiles count from 0, so JAVI, the second, is 1.
    EXPECT_EQ(Hijo<TMosaico>("dbctrlgrdVend")->Marcada(), 1);
    ElegirCliente("luis");
    EXPECT_EQ(Filas(Hijo<QTableView>("JvDBGrid1")), QStringList());
    Tocar("imgArt", "Camisa");
    // The counter lives in the database and goes on across windows: 503 was the last one drawn, so
    // this sale starts at 504.
    EXPECT_EQ(Filas(Hijo<QTableView>("JvDBGrid1")).value(0).section('|', 8), "504,0");
    EXPECT_DOUBLE_EQ(segunda.Venta().lineas.value(0).resguardo, 504);
}

TEST_F(FormTactilTest, LosBotonesDeLaLinea) {
    Abrir();
    ElegirCliente("luis");
    EXPECT_FALSE(Hijo<QPushButton>("bCantidadMas")->isEnabled()) << "no line yet";
    EXPECT_FALSE(Hijo<QPushButton>("bEliminarLinea")->isEnabled());
    Tocar("imgArt", "Camisa");
    auto* lineas = Hijo<QTableView>("JvDBGrid1");
    // Reads the first row afresh at each call; with no rows it gives an empty text.
    const auto fila = [&] { return Filas(lineas).value(0); };
    // The quantity has no floor: 1 goes to 0 and then to -1, and the total follows to -3,50.
    Boton("bCantidadMenos");
    EXPECT_EQ(fila(), "CAM|Camisa|||0|3,50|0,00||501,0");
    Boton("bCantidadMenos");
    EXPECT_EQ(fila(), "CAM|Camisa|||-1|3,50|-3,50||501,0");
    // Two steps bring the quantity from -1 back to 1. One step of price is 0,10, so 3,50 becomes
    // 3,60.
    Boton("bCantidadMas");
    Boton("bCantidadMas");
    Boton("bPrecioMas");
    EXPECT_EQ(fila(), "CAM|Camisa|||1|3,60|3,60||501,0");
    // The type goes round in a ring: none, Metros, Anulación and none again.
    Boton("bTipo");
    EXPECT_EQ(fila().section('|', 7, 7), "Metros");
    Boton("bTipo");
    EXPECT_EQ(fila().section('|', 7, 7), "Anulación");
    Boton("bTipo");
    EXPECT_EQ(fila().section('|', 7, 7), "");

    // The boxes change the current line as they are typed.
    Caja("eCantidad")->setFocus();
    Caja("eCantidad")->selectAll();
    QTest::keyClicks(Caja("eCantidad"), "2,5");
    Caja("ePrecio")->setFocus();
    Caja("ePrecio")->selectAll();
    QTest::keyClicks(Caja("ePrecio"), "0,05");
    // 2,5 x 0,05 is 0,125, shown and added up as 0,13.
    EXPECT_EQ(fila(), "CAM|Camisa|||2,5|0,05|0,13||501,0");
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text(), "TOTAL TICKET : 0,13");
    // A step down from 0,05 would go below zero; the price is set to the floor of 0,10 instead,
    // which here is a rise, and 2,5 x 0,10 gives 0,25.
    Boton("bPrecioMenos");
    EXPECT_EQ(fila(), "CAM|Camisa|||2,5|0,10|0,25||501,0") << "never below 0,10";
    Caja("eDescripcion")->setFocus();
    Caja("eDescripcion")->selectAll();
    QTest::keyClicks(Caja("eDescripcion"), "Camisa de seda");
    EXPECT_EQ(fila().section('|', 1, 1), "Camisa de seda");

    // Without lines there is nothing for the boxes and buttons to act on, so they are emptied and
    // disabled and the total returns to 0,00.
    Boton("bEliminarLinea");
    EXPECT_EQ(Filas(lineas), QStringList());
    EXPECT_FALSE(Hijo<QPushButton>("bTipo")->isEnabled());
    EXPECT_EQ(Caja("eCantidad")->text(), "");
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text(), "TOTAL TICKET : 0,00");
}

TEST_F(FormTactilTest, ElDescuentoLaEntregaYElTeclado) {
    // A round price of 50 keeps the percentages easy to follow. The article is added before the
    // window opens.
    Sql("INSERT INTO Articulos (Referencia, Articulo, Familia, Precio) VALUES "
        "('TRA', 'Traje', 'CAM', 50)");
    TFormTactil& w = Abrir();
    ElegirCliente("luis");
    Tocar("imgArt", "Traje");
    Boton("bSiguiente");
    auto* teclado = Hijo<TKeyboard>("Keyboard2");
    // Each press adds one point: ten of them take 50,00 down to 45,00.
    for (int i = 0; i < 10; ++i) Boton("bDtoMas");
    EXPECT_EQ(Caja("eDto")->text(), "10");
    EXPECT_EQ(Caja("eTotal")->text(), "45,00");
    EXPECT_EQ(Caja("ePendiente")->text(), "45,00");

    Clic(Caja("eDto"));
    EXPECT_EQ(teclado->KeyboardMode(), kbmNumeric);
    EXPECT_EQ(teclado->LinkedControl(), Caja("eDto"));
    Caja("eDto")->selectAll();
    // The three digits would make 150, which is brought down to 100 and a total of 0,00.
    Teclas("Keyboard2", {"1", "5", "0"});
    EXPECT_EQ(Caja("eDto")->text(), "100") << "no discount beyond the whole";
    EXPECT_EQ(Caja("eTotal")->text(), "0,00");
    Teclas("Keyboard2", {"<---", "<---", "<---"});
    EXPECT_EQ(Caja("eDto")->text(), "");
    EXPECT_EQ(Caja("eTotal")->text(), "50,00") << "an emptied discount is none";
    Boton("bDtoMenos");
    EXPECT_EQ(Caja("eDto")->text(), "0") << "never below 0";
    Boton("bDtoMas");
    Boton("bDtoMenos");
    EXPECT_EQ(Caja("eTotal")->text(), "50,00");

    Clic(Caja("eFechaEnt"));
    EXPECT_EQ(teclado->KeyboardMode(), kbmAlphaNumeric);
    EXPECT_EQ(teclado->LinkedControl(), Caja("eFechaEnt"));
    // Each press adds a day: 09/05 becomes 11/05.
    Boton("bFechaMas");
    Boton("bFechaMas");
    EXPECT_EQ(Caja("eFechaEnt")->text(), "11/05/2024");
    Clic(Caja("eConcepto"));
    EXPECT_EQ(teclado->LinkedControl(), Caja("eConcepto"));

    Clic(Caja("eEntrega"));
    EXPECT_EQ(teclado->KeyboardMode(), kbmNumeric);
    Caja("eEntrega")->selectAll();
    Teclas("Keyboard2", {"2", "0"});
    // 50 less 20 leaves 30,00 to pay, so there is no change.
    EXPECT_EQ(Caja("ePendiente")->text(), "30,00");
    EXPECT_EQ(Caja("eCambio")->text(), "0,00");
    // Leaving the amount box earlier may already have opened the drawer, so only the openings
    // after this point are counted: Enter twice and the button once.
    const int cajones = Cajones();
    QTest::keyClick(Caja("eEntrega"), Qt::Key_Return);
    QTest::keyClick(Caja("eEntrega"), Qt::Key_Return);
    Boton("bEntrega");
    EXPECT_EQ(Cajones() - cajones, 3) << "the drawer opens each time the amount is confirmed";

    Caja("eEntrega")->selectAll();
    QTest::keyClicks(Caja("eEntrega"), "veinte");
    Boton("bFinalizar");
    EXPECT_EQ(msg_->UltimoTexto(), " «veinte» no es un importe ");
    EXPECT_TRUE(w.isVisible());

    // The amount is put right before the box can be left.
    Caja("eEntrega")->selectAll();
    QTest::keyClicks(Caja("eEntrega"), "60");
    Clic(Caja("eFechaEnt"));
    EXPECT_EQ(QApplication::focusWidget(), Caja("eFechaEnt"));
    Caja("eFechaEnt")->selectAll();
    QTest::keyClicks(Caja("eFechaEnt"), "31/02/2024");
    Boton("bFinalizar");
    EXPECT_EQ(msg_->UltimoTexto(), " La fecha de entrega «31/02/2024» no es válida ");
    EXPECT_TRUE(w.isVisible());

    Caja("eFechaEnt")->selectAll();
    QTest::keyClicks(Caja("eFechaEnt"), "12/05/2024");
    Boton("bFinalizar");
    // With 60 handed over against 50 the change is 10, and the discount that went up and down
    // again is stored as 0.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.Venta().entrega, QDate(2024, 5, 12));
    EXPECT_EQ(w.Venta().dto, 0);
    EXPECT_DOUBLE_EQ(w.Venta().total, 50);
    EXPECT_DOUBLE_EQ(w.Venta().suEntrega, 60);
    EXPECT_DOUBLE_EQ(w.Venta().cambio, 10);
}

TEST_F(FormTactilTest, ClienteNuevoYVistoConElTecladoEnPantalla) {
    // With this parameter at "N" the new customer gets 9, the number after 7 and 8, although 1 to
    // 6 are free.
    Parametro(kBuscarHuecosClientes, "N");
    Abrir();
    // "Nuevo Cliente": the editor with its keyboard, on a row with the next number.
    bool conTeclado = false;
    // The script has to be in place before the button is pressed, because the editor is modal and
    // is worked on while the press is still being handled.
    AlAbrirseDialogo(
        [&](QWidget* editor) {
            auto* teclado = editor->findChild<TKeyboard*>("nKey");
            conTeclado = teclado && teclado->isVisible();
            auto* nombre = editor->findChild<QLineEdit*>("eNombre");
            auto* movil = editor->findChild<QLineEdit*>("eTelefono2");
            ASSERT_TRUE(nombre && movil && teclado);
            nombre->setFocus();
            EXPECT_EQ(teclado->LinkedControl(), nombre);
            QTest::keyClicks(nombre, "PEREZ ROSA");
            movil->setFocus();
            QTest::keyClicks(movil, "611222333");
            QTest::mouseClick(editor->findChild<QPushButton*>("bCorrecto"), Qt::LeftButton);
        },
        "TMantClientes");
    Boton("bNuevo");
    EXPECT_TRUE(conTeclado);
    EXPECT_EQ(Valor("SELECT Nombre FROM Clientes WHERE Numero = 9").toString(), "PEREZ ROSA");
    EXPECT_EQ(Caja("eCliente")->text(), "611222333") << "the new customer is searched by mobile";
    EXPECT_EQ(Filas(Hijo<QTableView>("Grid")), QStringList({"9|PEREZ ROSA||||611222333|"}));

    // "Ver Cliente" opens the grid's customer with the keyboard too.
    QString visto;
    // Cleared so that the value left by the first editor cannot pass for that of the second.
    conTeclado = false;
    AlAbrirseDialogo(
        [&](QWidget* editor) {
            auto* teclado = editor->findChild<TKeyboard*>("nKey");
            conTeclado = teclado && teclado->isVisible();
            visto = editor->findChild<QLineEdit*>("eNombre")->text();
            static_cast<QDialog*>(editor)->reject();
        },
        "TMantClientes");
    Boton("btnCliente");
    EXPECT_TRUE(conTeclado);
    EXPECT_EQ(visto, "PEREZ ROSA");

    // Choosing the customer already chosen shows his record, without keyboard, and stays.
    Boton("bSeleccionar");
    ASSERT_EQ(Pagina(), "Articulos");
    Boton("bAnterior");
    // Set to true beforehand, so that false afterwards proves that the editor opened and had no
    // keyboard.
    conTeclado = true;
    AlAbrirseDialogo(
        [&](QWidget* editor) {
            auto* teclado = editor->findChild<TKeyboard*>("nKey");
            conTeclado = teclado && teclado->isVisible();
            static_cast<QDialog*>(editor)->reject();
        },
        "TMantClientes");
    Boton("bSeleccionar");
    EXPECT_FALSE(conTeclado);
    EXPECT_EQ(Pagina(), "Cliente");
    EXPECT_EQ(Caja("eNumero")->text(), "9");
}
