// The filter row and the incremental search of the customer list, the article list and the
// article search, as the user types in them.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

#include "app/datos.h"
#include "masterdata/gui/buscar_articulos.h"
#include "masterdata/gui/grid_art.h"
#include "masterdata/gui/grid_clientes.h"
#include "platform/db/modelo_dataset.h"
#include "platform/db/tabla.h"
#include "tests/masterdata/gui/ventanas_prueba.h"

namespace {

// Reads the display texts from the top row down, so comparing the list checks the order of the
// rows as well as which ones remain. A model without rows gives an empty list.
QStringList Columna(QTableView* rejilla, int columna) {
    QStringList r;
    for (int f = 0; f < rejilla->model()->rowCount(); ++f)
        r << rejilla->model()->index(f, columna).data().toString();
    return r;
}

// Types into a filter box and pauses, as a user does.
void TeclearEn(QLineEdit* e, const QString& texto) {
    // The box is emptied first, so the text replaces what an earlier call left there. The letters
    // go in as key events, one by one.
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
    // Callers read the grid as soon as this returns, so the wait belongs in here.
    EsperarPausa(e->window());
}

// Empties the box from code instead of by keys, then waits as TeclearEn does, so the caller can
// count the rows at once.
void Vaciar(QLineEdit* e) {
    e->clear();
    EsperarPausa(e->window());
}

// Types into the grid over the cell of `columna` in the current row.
void BuscarEnRejilla(QTableView* rejilla, int columna, const QString& texto) {
    // Keeps the current row and changes the column, because the search works on the column of the
    // current cell. A grid with no current row gives row -1, which names no cell, so a row must be
    // current before the call.
    rejilla->setFocus();
    rejilla->setCurrentIndex(rejilla->model()->index(rejilla->currentIndex().row(), columna));
    QTest::keyClicks(rejilla, texto);
}

QString Titulo(QTableView* rejilla, int columna) {
    return rejilla->model()->headerData(columna, Qt::Horizontal).toString();
}

// Where the user sees the heading of a column on the screen, from its left edge, and how wide.
QPair<int, int> Seccion(QTableView* rejilla, int columna) {
    // Takes the model's column number, which stays the same when a heading is dragged elsewhere.
    // The position is turned into screen coordinates so that it can be compared with a box that
    // has another parent; scrolling is already counted in it.
    QHeaderView* h = rejilla->horizontalHeader();
    return {h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(columna), 0)).x(),
            h->sectionSize(columna)};
}

// The columns whose filter box is not right under their heading, as wide, or is shown while the
// column is hidden; empty when every box follows its column.
QStringList Desalineadas(QWidget* ventana, QTableView* rejilla) {
    // The cast gives access to the field behind a column. The name of that field makes the object
    // name of its box: the field Nombre has the box FiltroNombre.
    auto* modelo = qobject_cast<TModeloDataSet*>(rejilla->model());
    QStringList mal;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        auto* caja =
            ventana->findChild<QLineEdit*>("Filtro" + modelo->CampoDeColumna(c)->FieldName());
        if (!caja) {
            mal << Titulo(rejilla, c) + ": sin caja";
            continue;
        }
        // A hidden column has no place on the screen to compare, so what counts is that its box is
        // hidden too.
        if (rejilla->horizontalHeader()->isSectionHidden(c)) {
            if (caja->isVisible()) mal << Titulo(rejilla, c) + ": oculta con caja";
            continue;
        }
        // Left edge and width must match to the pixel: a box at 300 with width 230 passes for a
        // section at 300 with width 230, and fails if either number differs by one.
        const QPair<int, int> enCaja(caja->mapToGlobal(QPoint()).x(), caja->width());
        if (!caja->isVisible() || enCaja != Seccion(rejilla, c)) {
            mal << QStringLiteral("%1: caja en %2+%3, columna en %4+%5")
                       .arg(Titulo(rejilla, c))
                       .arg(enCaja.first)
                       .arg(enCaja.second)
                       .arg(Seccion(rejilla, c).first)
                       .arg(Seccion(rejilla, c).second);
        }
    }
    return mal;
}

// The boxes follow the columns as soon as the window has painted the change.
void EsperarAlineadas(QWidget* ventana, QTableView* rejilla, const char* tras) {
    // Polls for up to a second and returns as soon as the list is empty. The result is not used:
    // the next line works the list out again, so a failure prints which columns are off and by how
    // much.
    QTest::qWaitFor([&] { return Desalineadas(ventana, rejilla).isEmpty(); }, 1000);
    EXPECT_EQ(Desalineadas(ventana, rejilla).join("; ").toStdString(), "") << tras;
}

// The filter box the user sees right under the heading titled so.
QLineEdit* CajaBajo(QWidget* ventana, QTableView* rejilla, const QString& titulo) {
    // Finds the box by where it is on the screen and not by its object name. Gives null when no
    // column has that title, or when no visible box covers the middle of its heading.
    for (int c = 0; c < rejilla->model()->columnCount(); ++c) {
        if (Titulo(rejilla, c) != titulo) continue;
        const QPair<int, int> s = Seccion(rejilla, c);
        // For a heading at 100 with width 230 the middle is 215, so a box from 100 up to, but not
        // including, 330 is taken. Leaving out the right edge keeps two adjoining boxes from both
        // matching.
        const int centro = s.first + s.second / 2;
        for (QLineEdit* caja :
             ventana->findChild<QWidget*>("FilaFiltro")->findChildren<QLineEdit*>()) {
            const int x = caja->mapToGlobal(QPoint()).x();
            if (caja->isVisible() && x <= centro && centro < x + caja->width()) return caja;
        }
    }
    return nullptr;
}

// What a user does to the columns of a grid: widens two, moves the third before the second,
// hides the fourth.
void CambiarColumnas(QTableView* rejilla) {
    // The test that restores the layout looks for the 230 given here to column 1, so both numbers
    // must change together.
    QHeaderView* h = rejilla->horizontalHeader();
    h->resizeSection(0, 45);
    h->resizeSection(1, 230);
    // moveSection works with places on the screen, so the column numbers are translated first.
    // From the order 0, 1, 2, 3 the result is 0, 2, 1, 3, while the model's numbers stay as they
    // were.
    h->moveSection(h->visualIndex(2), h->visualIndex(1));
    h->setSectionHidden(3, true);
}

}  // namespace

// Several tests insert the same customer numbers and count rows, so each one relies on starting
// without the rows of the others.
class FiltroRejillasTest : public EntornoDatos {};

// Opens each window twice: the first time to arrange its columns, the second to see that the
// layout returns with the boxes in place and that a box still filters its own column.
TEST_F(FiltroRejillasTest, LasCajasDeFiltroSiguenALasColumnasAlRestaurarSuDisposicion) {
    Sql("INSERT INTO Clientes (Numero, Nombre, Dni) VALUES (1, 'ANA RUIZ', '111')");
    Sql("INSERT INTO Clientes (Numero, Nombre, Dni) VALUES (2, 'LUIS GIL', '222')");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Familia) VALUES ('CAM', 'CAMISA', 'ROPA')");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Familia) VALUES ('PAN', 'PANTALON', 'ROPA')");
    // The rows went in through SQL, so the tables are refreshed before the windows show them.
    Datos->tbClientes->Refresh();
    Datos->tbArt->Refresh();
    struct Caso {
        const char* ventana;
        // Called twice for each case. It makes a new window that the caller owns, which is why
        // both results go into a unique_ptr.
        std::function<QWidget*()> abrir;
        const char* titulo;  // the box under this heading takes the text
        const char* texto;
        int columnaClave;
        QStringList claves;  // what the grid keeps
    };
    const Caso casos[] = {
        {"TGridClientes",
         [] { return new TGridClientes(Datos->tbClientes); },
         "Nombre",
         "ana",
         0,
         {"1"}},
        {"TGridArt",
         [] { return new TGridArt(Datos->tbArt, Datos->tbProductos, Datos->tbAlmacen); },
         "Artículo",
         "panta",
         0,
         {"PAN"}},
        {"TBuscarArticulos",
         [] {
             auto* b = new TBuscarArticulos(Datos->tbArt, Datos->tbProductos, Datos->tbAlmacen);
             // The search finds both articles; the filter box keeps one.
             b->eBuscar()->setText("ropa");
             return b;
         },
         "Nombre",
         "cami",
         0,
         {"CAM"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        // The user arranges the columns; closing the window keeps their layout.
        {
            // The block destroys this window before the second one is made, so the layout has to
            // be kept by then.
            std::unique_ptr<QWidget> antes(c.abrir());
            antes->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(antes.get()));
            auto* rejilla = antes->findChild<QTableView*>("Rejilla");
            CambiarColumnas(rejilla);
            EsperarAlineadas(antes.get(), rejilla, "arranged by the user");
            // A window that is not a dialog gives null here and is simply destroyed at the end of
            // the block.
            if (auto* d = qobject_cast<QDialog*>(antes.get())) d->reject();
        }
        std::unique_ptr<QWidget> ventana(c.abrir());
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        auto* rejilla = ventana->findChild<QTableView*>("Rejilla");
        // The width that CambiarColumnas gave to column 1. Without it the layout was not restored,
        // and the checks below would prove nothing about it.
        ASSERT_EQ(rejilla->horizontalHeader()->sectionSize(1), 230) << "the layout came back";
        EsperarAlineadas(ventana.get(), rejilla, "restored");
        QLineEdit* caja = CajaBajo(ventana.get(), rejilla, QString::fromUtf8(c.titulo));
        ASSERT_NE(caja, nullptr);
        TeclearEn(caja, c.texto);
        EXPECT_EQ(Columna(rejilla, c.columnaClave), c.claves);
        caja->clear();
        if (auto* d = qobject_cast<QDialog*>(ventana.get())) d->reject();
    }
}

// No customers are inserted, since the headings are enough here. The steps add up: each starts
// from the columns as the one before left them, so their order matters.
TEST_F(FiltroRejillasTest, LasCajasDeFiltroSiguenALasColumnasQueElUsuarioCambia) {
    TGridClientes lista(Datos->tbClientes);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    auto* rejilla = lista.findChild<QTableView*>("Rejilla");
    QHeaderView* h = rejilla->horizontalHeader();
    // Checks the starting position first, so that a later failure can be put down to its step.
    EsperarAlineadas(&lista, rejilla, "opened");
    const struct {
        const char* paso;
        std::function<void()> hacer;
    } pasos[] = {
        {"widened", [h] { h->resizeSection(1, 260); }},
        {"narrowed", [h] { h->resizeSection(0, 30); }},
        {"moved", [h] { h->moveSection(h->visualIndex(4), 0); }},
        {"hidden", [h] { h->setSectionHidden(2, true); }},
        {"shown again", [h] { h->setSectionHidden(2, false); }},
        {"scrolled", [rejilla] { rejilla->horizontalScrollBar()->setValue(120); }},
        {"window resized", [&lista] { lista.resize(900, 420); }},
    };
    for (const auto& p : pasos) {
        p.hacer();
        EsperarAlineadas(&lista, rejilla, p.paso);
    }
}

TEST_F(FiltroRejillasTest, LaFilaDeFiltroYLaBusquedaDeLaListaDeClientes) {
    Sql("INSERT INTO Clientes (Numero, Nombre, Telefono) VALUES (1, 'ANA RUIZ', '976111')");
    Sql("INSERT INTO Clientes (Numero, Nombre, Telefono) VALUES (2, 'LUIS 100%', '976222')");
    Sql("INSERT INTO Clientes (Numero, Nombre, Telefono) VALUES (3, 'ana gil', '600333')");
    Sql("INSERT INTO Clientes (Numero, Nombre, Telefono) VALUES (4, 'EVA 1000', '600444')");
    Datos->tbClientes->Refresh();
    TGridClientes lista(Datos->tbClientes);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    auto* rejilla = lista.findChild<QTableView*>("Rejilla");
    auto* nombre = lista.findChild<QLineEdit*>("FiltroNombre");
    auto* numero = lista.findChild<QLineEdit*>("FiltroNumero");
    ASSERT_NE(nombre, nullptr);
    ASSERT_NE(numero, nullptr);

    // Matches customers 1 and 3, whose names are in different cases.
    TeclearEn(nombre, "ana");
    EXPECT_EQ(Columna(rejilla, 1), QStringList({"ANA RUIZ", "ana gil"}));
    // Customer 4, EVA 1000, contains 00 but no percent sign, so it would also appear if the sign
    // were taken as a wildcard.
    TeclearEn(nombre, "00%");
    EXPECT_EQ(Columna(rejilla, 1), QStringList({"LUIS 100%"})) << "a typed % is no wildcard";
    TeclearEn(nombre, "zz");
    EXPECT_EQ(rejilla->model()->rowCount(), 0);
    EXPECT_FALSE(lista.findChild<QWidget*>("BModificar")->isEnabled());
    Vaciar(nombre);
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(lista.findChild<QWidget*>("BModificar")->isEnabled());

    // Two columns at once; a number column takes the value typed.
    TeclearEn(lista.findChild<QLineEdit*>("FiltroTelefono"), "600");
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"3", "4"}));
    TeclearEn(numero, "4");
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"4"}));
    // The number condition is dropped but the telephone one stays, so 3 and 4 return and not all
    // four.
    TeclearEn(numero, "x");
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"3", "4"})) << "what is no number is left out";
    EXPECT_FALSE(numero->toolTip().isEmpty());
    // This box is cleared without a wait of its own; the pause inside Vaciar serves for both.
    lista.findChild<QLineEdit*>("FiltroTelefono")->clear();
    Vaciar(numero);
    EXPECT_EQ(rejilla->model()->rowCount(), 4);

    // The incremental search: the first row whose name starts with the text, ignoring case; a
    // letter that finds nothing is not taken.
    Datos->tbClientes->First();
    BuscarEnRejilla(rejilla, 1, "eva");
    EXPECT_EQ(Datos->tbClientes->FieldByName("Numero").AsInteger(), 4);
    // The letter would extend the search to "evax", which no name starts with, so customer 4 stays
    // current.
    BuscarEnRejilla(rejilla, 1, "x");
    EXPECT_EQ(Datos->tbClientes->FieldByName("Numero").AsInteger(), 4);
    // Ends the search for "eva", so that the next letters start a new one instead of continuing
    // it.
    QTest::keyClick(rejilla, Qt::Key_Escape);
    // The G tells customer 3, ana gil, from customer 1, ANA RUIZ, which shares the first four
    // characters.
    BuscarEnRejilla(rejilla, 1, "ANA G");
    EXPECT_EQ(Datos->tbClientes->FieldByName("Numero").AsInteger(), 3);
    QTest::keyClick(rejilla, Qt::Key_Home);
    BuscarEnRejilla(rejilla, 0, "2");
    EXPECT_EQ(Datos->tbClientes->FieldByName("Numero").AsInteger(), 2);

    TeclearEn(nombre, "ana");
    lista.close();
}

// The filter works on the shared dataset itself, as the count of 1 shows, so the window has to
// take it off when it goes.
TEST_F(FiltroRejillasTest, LaListaDevuelveAlConjuntoDeDatosTodasSusFilas) {
    Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (1, 'ANA')");
    Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (2, 'LUIS')");
    Datos->tbClientes->Refresh();
    {
        // The window ends with the block, with no call to close() and with "luis" still in the
        // box, so the rows must come back on destruction alone.
        TGridClientes lista(Datos->tbClientes);
        lista.show();
        TeclearEn(lista.findChild<QLineEdit*>("FiltroNombre"), "luis");
        EXPECT_EQ(Datos->tbClientes->RecordCount(), 1);
    }
    EXPECT_EQ(Datos->tbClientes->RecordCount(), 2) << "the other windows see every customer";
}

TEST_F(FiltroRejillasTest, LaFilaDeFiltroYLaBusquedaDeLaBusquedaDeArticulos) {
    Sql("INSERT INTO Articulos (Referencia, Articulo, Precio) VALUES ('CAM', 'CAMISA', 3)");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Precio) VALUES ('PAN', 'pantalón', 4)");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Precio) VALUES ('TRA', 'Traje 100%', 9)");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Precio) VALUES ('TR2', 'TRAJE 1000', 8)");
    TBuscarArticulos buscar(Datos->tbArt, Datos->tbProductos, Datos->tbAlmacen);
    buscar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&buscar));
    auto* rejilla = buscar.findChild<QTableView*>("Rejilla");
    auto* seleccionar = buscar.findChild<QPushButton*>("bSeleccionar");
    auto* modificar = buscar.findChild<QPushButton*>("bModificar");
    // The rows are asked for first, so that the filter has all four articles to work on.
    QTest::mouseClick(buscar.findChild<QPushButton*>("bVerTodos"), Qt::LeftButton);
    ASSERT_EQ(rejilla->model()->rowCount(), 4);
    auto* nombre = buscar.findChild<QLineEdit*>("FiltroArticulo");
    ASSERT_NE(nombre, nullptr);

    // The stored name is pantalón, so ignoring case has to work for the accented letter too.
    TeclearEn(nombre, "PANTALÓN");
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"PAN"}));
    TeclearEn(nombre, "00%");
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"TRA"}));
    TeclearEn(nombre, "zz");
    EXPECT_EQ(rejilla->model()->rowCount(), 0);
    EXPECT_FALSE(seleccionar->isEnabled());
    EXPECT_FALSE(modificar->isEnabled());
    Vaciar(nombre);
    // In reference order TR2 comes before TRA, because digits sort before letters.
    EXPECT_EQ(Columna(rejilla, 0), QStringList({"CAM", "PAN", "TR2", "TRA"}));
    EXPECT_TRUE(seleccionar->isEnabled());

    // Both TRAJE 1000 and Traje 100% start with this text, so the order of the rows decides.
    BuscarEnRejilla(rejilla, 1, "traje 1");
    EXPECT_EQ(buscar.Referencia(), "TR2") << "the first in reference order";
    // With no Escape in between, the letters continue the search: "traje 1" becomes "traje 100%",
    // which fits TRA and no longer TR2.
    BuscarEnRejilla(rejilla, 1, "00%");
    EXPECT_EQ(buscar.Referencia(), "TRA");
    buscar.reject();
}
