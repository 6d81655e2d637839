/*
 * Drives the list windows of the master tables and their editors through buttons, tabs, keys and
 * the mouse, and checks the outcome in the dataset and, by SQL, in the stored rows. A test opens a
 * list by its class name; AlAbrir then registers what to do in the editor before the click or key
 * that opens it. That callback has to close the dialog, because the checks after the click count
 * on the editing being over. Answers to messages are likewise queued on msg_ before the action
 * that raises them, in the order in which they will be asked.
 */
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTableView>

#include "masterdata/gui/grupo_imagen.h"
#include "tests/masterdata/gui/maestro_prueba.h"

namespace {

// The messages are compared whole, so the spaces at both ends count.
const QString kBorrar = " ¿ Confirme el Borrado del Registro ?";
const QString kDuplicado = " Se está intentando insertar un registro duplicado ";
const QString kCancelarGrabacion = " ¿ Desea cancelar la grabación del registro ? ";

}  // namespace

// Three colours whose orders differ: by key they run 3, 5, 7, and by name Azul (7), Rojo (3),
// Verde (5). The tests use this to tell which order is in force, and the next free key is 8.
class GridColoresTest : public MaestroPrueba {
  protected:
    void SetUp() override {
        MaestroPrueba::SetUp();
        // The rows go in before a test opens its window, and their keys are not in ascending
        // order, so a list in key order has really been sorted.
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (3, 'Rojo'), (7, 'Azul'), (5, 'Verde')");
    }
    // Asks the database and not the dataset, so it sees what was stored and not what an editor
    // still holds.
    QString Nombre(int tipo) {
        return Valor(QString("SELECT Nombre FROM Colores WHERE Tipo = %1").arg(tipo)).toString();
    }
    int Filas() { return Valor("SELECT count(*) FROM Colores").toInt(); }
};

TEST_F(GridColoresTest, SeAbreEnElOrdenDeLaPrimeraPestanaSobreElUltimoRegistro) {
    TTabla* colores = Tabla("Colores.DB");
    // Puts the table in name order beforehand, so that the empty index name below shows that
    // opening the window changed it.
    colores->SetIndexName("icolor2");
    Abrir("TGridColores");
    EXPECT_EQ(ventana_->windowTitle(), "Colores");
    EXPECT_EQ(colores->IndexName(), "");
    EXPECT_EQ(colores->FieldByName("Tipo").AsInteger(), 7);

    auto* rejilla = ventana_->findChild<QTableView*>("Rejilla");
    EXPECT_EQ(rejilla->model()->headerData(0, Qt::Horizontal).toString(), "Clave");
    EXPECT_EQ(rejilla->model()->headerData(1, Qt::Horizontal).toString(), "Descripción");
    // Rows count from 0, so 2 is the last of 3, 5, 7 and agrees with the current key.
    EXPECT_EQ(rejilla->currentIndex().row(), 2);

    auto* pestanas = ventana_->findChild<QTabBar*>("Pestanas");
    ASSERT_EQ(pestanas->count(), 2);
    EXPECT_EQ(pestanas->tabText(1), "Descripción");
    // The tabs of a QTabBar are not widgets of their own, so the click goes to the middle of the
    // second tab's rectangle.
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    EXPECT_EQ(colores->IndexName(), "icolor2");
    EXPECT_EQ(colores->FieldByName("Tipo").AsInteger(), 7) << "the row stays current";
    // Azul has the highest key but the first name, so finding it at the start proves that the rows
    // are now in name order.
    colores->First();
    EXPECT_EQ(colores->FieldByName("Nombre").AsString(), "Azul");

    struct Caso {
        const char* boton;
        const char* texto;
        const char* ayuda;
    } casos[] = {{"BModificar", "Modificar", "Modificar registro"},
                 {"BNuevo", "Nuevo", "Nuevo registro"},
                 {"BEliminar", "Eliminar", "Borrar registro"},
                 {"BBuscar", "Buscar", "Buscar Registro"},
                 {"BImprimir", " Imprimir ", " Imprimir "},
                 {"BCerrar", "Cerrar", "Cerrar Pantalla"}};
    for (const Caso& c : casos) {
        QToolButton* b = Boton(c.boton);
        // Stops the test if a button is missing, since the next lines use the pointer.
        ASSERT_NE(b, nullptr) << c.boton;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.ayuda));
    }
}

// In name order the last row is Verde, with key 5, so adding one to the last row would give 6. The
// 8 expected shows that the highest key, 7, is what counts.
TEST_F(GridColoresTest, NuevoProponeLaClaveSiguienteTambienEnOrdenDeDescripcion) {
    Abrir("TGridColores");
    auto* pestanas = ventana_->findChild<QTabBar*>("Pestanas");
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Mantenimiento de Colores");
        QLineEdit* clave = Edit(d, "eTipo");
        ASSERT_NE(clave, nullptr);
        EXPECT_EQ(clave->text(), "8");
        EXPECT_FALSE(clave->isReadOnly()) << "a new row's key can be typed";
        Teclear(Edit(d, "eNombre"), "Negro");
        Pulsar(d, "bCorrecto");
        EXPECT_FALSE(d->isVisible());
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Nombre(8), "Negro");
    EXPECT_EQ(Tabla("Colores.DB")->State(), dsBrowse);
    // The list is left on the row just added and not on the one that was current before.
    EXPECT_EQ(Tabla("Colores.DB")->FieldByName("Tipo").AsInteger(), 8);
    EXPECT_TRUE(msg_->Textos().isEmpty()) << msg_->Textos().join('|').toStdString();
}

TEST_F(GridColoresTest, ModificarPorDobleClicConLaClaveDeSoloLecturaYEnterPasaAlSiguiente) {
    Abrir("TGridColores");
    auto* rejilla = ventana_->findChild<QTableView*>("Rejilla");
    // The first row, key 3. The window opens on the last one, so the double click has to move to
    // this row before it edits.
    const QRect fila = rejilla->visualRect(rejilla->model()->index(0, 1));
    AlAbrir([this](QDialog* d) {
        QLineEdit* clave = Edit(d, "eTipo");
        EXPECT_EQ(clave->text(), "3");
        EXPECT_TRUE(clave->isReadOnly()) << "the tickets and lines refer to the key";
        QLineEdit* nombre = Edit(d, "eNombre");
        // The focus lands once the dialog is active, which a busy machine may delay.
        EXPECT_TRUE(QTest::qWaitFor([nombre] { return QApplication::focusWidget() == nombre; }));
        Teclear(nombre, "Granate");
        QTest::keyClick(nombre, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "Enter does not close the editor";
        // Enter takes the focus out of the box, and with that the typed name is already in the
        // dataset's field although nothing has been accepted yet.
        EXPECT_NE(QApplication::focusWidget(), nombre);
        EXPECT_EQ(Tabla("Colores.DB")->FieldByName("Nombre").AsString(), "Granate");
        Pulsar(d, "bCorrecto");
    });
    // A user's double click: the first click picks the row, the second opens it.
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, fila.center());
    QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, {}, fila.center());
    EXPECT_EQ(Nombre(3), "Granate");
    EXPECT_EQ(Filas(), 3);
}

TEST_F(GridColoresTest, CancelarOEscDejanLaFilaComoEstaba) {
    Abrir("TGridColores");
    // Tries the button first and Escape second on the same row, key 7, where the window opens. The
    // second round counts on the first having left the table browsing.
    for (const bool esc : {false, true}) {
        AlAbrir([esc](QDialog* d) {
            Teclear(Edit(d, "eNombre"), "Cambiado");
            if (esc) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else {
                Pulsar(d, "bCancelar");
            }
            EXPECT_FALSE(d->isVisible());
        });
        Pulsar("BModificar");
        EXPECT_EQ(Nombre(7), "Azul");
        EXPECT_EQ(Tabla("Colores.DB")->State(), dsBrowse);
    }
    // A new row cancelled is not stored.
    AlAbrir([](QDialog* d) { d->close(); });
    Pulsar("BNuevo");
    EXPECT_EQ(Filas(), 3);
    EXPECT_EQ(Tabla("Colores.DB")->State(), dsBrowse);
}

TEST_F(GridColoresTest, EliminarPideConfirmacionYSinFilasSeApaganLasOrdenes) {
    Abrir("TGridColores");
    // A refusal comes first: the question is asked and the three rows stay. Only then are they
    // deleted, with one confirmation for each.
    msg_->ResponderNo();
    Pulsar("BEliminar");
    EXPECT_EQ(msg_->Textos(), QStringList{kBorrar});
    EXPECT_EQ(Filas(), 3);

    for (int i = 0; i < 3; ++i) {
        msg_->ResponderSi();
        Pulsar("BEliminar");
    }
    EXPECT_EQ(Filas(), 0);
    // Commands that need a row go off with the last one, while adding, searching and closing
    // remain. The menu actions must agree with the buttons.
    for (const char* b : {"BModificar", "BEliminar", "BImprimir"})
        EXPECT_FALSE(Boton(b)->isEnabled()) << b;
    for (const char* b : {"BNuevo", "BBuscar", "BCerrar"}) EXPECT_TRUE(Boton(b)->isEnabled()) << b;
    for (const char* a : {"Modificar1", "Eliminar1", "Imprimir1"})
        EXPECT_FALSE(ventana_->findChild<QAction*>(a)->isEnabled()) << a;
    EXPECT_TRUE(ventana_->findChild<QAction*>("Nuevo1")->isEnabled());

    // An empty table proposes 1, and the commands come back with the row.
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(Edit(d, "eTipo")->text(), "1");
        Teclear(Edit(d, "eNombre"), "Blanco");
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Nombre(1), "Blanco");
    EXPECT_TRUE(Boton("BModificar")->isEnabled());
}

// Saves twice from the same editor: first with a key already in use, then with a free one. The
// first attempt must lose neither the dialog nor what was typed.
TEST_F(GridColoresTest, UnaClaveDuplicadaMuestraElErrorYElEditorSigueAbierto) {
    Abrir("TGridColores");
    AlAbrir([this](QDialog* d) {
        Teclear(Edit(d, "eTipo"), "3");
        Teclear(Edit(d, "eNombre"), "Otro rojo");
        // Two messages follow a failed save, and the answers are queued in that order: accept the
        // error, then say no to giving up the save.
        msg_->Responder(BotonAceptar);
        msg_->ResponderNo();
        Pulsar(d, "bCorrecto");
        EXPECT_EQ(msg_->Textos(), QStringList({kDuplicado, kCancelarGrabacion}));
        EXPECT_TRUE(d->isVisible());
        // The new row is still pending, which is what lets the second attempt save it.
        EXPECT_EQ(Tabla("Colores.DB")->State(), dsInsert);
        EXPECT_EQ(Edit(d, "eNombre")->text(), "Otro rojo") << "the typed values stay";

        // Only the key is typed again, so the name found under 9 at the end is the one from the
        // first attempt.
        Teclear(Edit(d, "eTipo"), "9");
        Pulsar(d, "bCorrecto");
        EXPECT_FALSE(d->isVisible());
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Nombre(9), "Otro rojo");
    EXPECT_EQ(Nombre(3), "Rojo");
}

// The same failure with the other answer: yes to giving up the save closes the editor, discards
// the pending row and leaves the three colours.
TEST_F(GridColoresTest, SiElUsuarioCancelaLaGrabacionFallidaElEditorSeCierraSinGrabar) {
    Abrir("TGridColores");
    AlAbrir([this](QDialog* d) {
        Teclear(Edit(d, "eTipo"), "5");
        msg_->Responder(BotonAceptar);
        msg_->ResponderSi();
        Pulsar(d, "bCorrecto");
        EXPECT_FALSE(d->isVisible());
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Filas(), 3);
    EXPECT_EQ(Tabla("Colores.DB")->State(), dsBrowse);
}

TEST_F(GridColoresTest, LosAtajosDelMenuEmergente) {
    Abrir("TGridColores");
    auto* rejilla = ventana_->findChild<QTableView*>("Rejilla");
    // Shortcuts act in the active window, so the window is activated, and waited for, before each
    // key. The dialogs opened by earlier keys take the activation away.
    const auto atajo = [&](Qt::Key tecla) {
        ventana_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana_));
        rejilla->setFocus();
        QTest::keyClick(rejilla, tecla, Qt::ControlModifier);
    };
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(Edit(d, "eTipo")->text(), "8");
        Pulsar(d, "bCancelar");
    });
    // Ctrl+N opens the editor with the next key, 8. It is cancelled, so the count stays at three.
    atajo(Qt::Key_N);
    EXPECT_EQ(Filas(), 3);

    msg_->ResponderNo();
    atajo(Qt::Key_E);
    EXPECT_EQ(msg_->Textos(), QStringList{kBorrar});

    msg_->Limpiar();
    atajo(Qt::Key_I);
    EXPECT_TRUE(msg_->Textos().isEmpty()) << "the pop-up's print item does nothing";

    atajo(Qt::Key_S);
    // A deferred deletion waits for the event loop, which the test does not return to, so it is
    // carried out here before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana_.isNull()) << "the window is freed when it closes";
}

// Presses the same button twice: first with no order registered under MenuColores1, which brings
// up the notice, and then with one, which runs in its place.
TEST_F(GridColoresTest, ImprimirEjecutaElListadoOAvisaQueNoEstaDisponible) {
    Abrir("TGridColores");
    Pulsar("BImprimir");
    EXPECT_EQ(msg_->Textos(),
              QStringList{"«Colores»: esta parte del programa todavía no está disponible."});

    QWidget* dueno = nullptr;
    // The order keeps the widget it receives, so the test can check that it is the list window.
    // Returning true reports it as done, and no notice appears.
    catalogo_.RegistrarOrden("MenuColores1", [&](QWidget* w) {
        dueno = w;
        return true;
    });
    msg_->Limpiar();
    Pulsar("BImprimir");
    EXPECT_EQ(dueno, ventana_.data());
    EXPECT_TRUE(msg_->Textos().isEmpty());
}

// Edits the same colour twice, once to choose a picture and once to take it off, looking at the
// label in the editor and at the stored path after each.
TEST_F(GridColoresTest, LaImagenSeEligeSeGuardaSuRutaYSeQuitaSinBorrarElFichero) {
    const QString fichero = Temporal() + "/rojo.png";
    // A real picture has to be on disk, because the editor loads it and shows it.
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(fichero));
    Abrir("TGridColores");
    // Moves from the last row to key 3, the one the queries below ask for.
    Tabla("Colores.DB")->First();

    AlAbrir([&](QDialog* d) {
        auto* grupo = d->findChild<TGrupoImagen*>();
        ASSERT_NE(grupo, nullptr);
        QString filtro;
        // Stands in for the user's choice of a file: it notes the filter offered and returns the
        // path at once.
        grupo->SetEleccion([&](QWidget*, const QString& f) {
            filtro = f;
            return fichero;
        });
        Pulsar(d, "bCargarImagen");
        EXPECT_TRUE(filtro.startsWith("Todas la imágenes (*.bmp *.jpg *.gif *.png);;"));
        EXPECT_FALSE(d->findChild<QLabel*>("Imagen")->pixmap().isNull());
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BModificar");
    EXPECT_EQ(Valor("SELECT Imagen FROM Colores WHERE Tipo = 3").toString(), fichero);

    AlAbrir([&](QDialog* d) {
        auto* foto = d->findChild<QLabel*>("Imagen");
        EXPECT_FALSE(foto->pixmap().isNull()) << "the stored picture shows on opening";
        Pulsar(d, "bQuitarImagen");
        EXPECT_TRUE(foto->pixmap().isNull()) << "cleared at once";
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BModificar");
    // Taking the picture off stores a null and not an empty text.
    EXPECT_TRUE(Valor("SELECT Imagen FROM Colores WHERE Tipo = 3").isNull());
    EXPECT_TRUE(QFileInfo::exists(fichero));
}

TEST_F(GridColoresTest, UnaRutaDeImagenQueNoCabeSeRechazaSinCortarla) {
    Abrir("TGridColores");
    Tabla("Colores.DB")->First();
    // The 120 letters alone pass the limit of 100, so the length of the temporary folder's path
    // does not matter.
    const QString larga = Temporal() + "/" + QString(120, 'a') + ".png";
    AlAbrir([&](QDialog* d) {
        d->findChild<TGrupoImagen*>()->SetEleccion([&](QWidget*, const QString&) { return larga; });
        Pulsar(d, "bCargarImagen");
        EXPECT_EQ(msg_->Textos(),
                  QStringList{" La ruta de la imagen tiene más de 100 caracteres: no se puede "
                              "guardar "});
        // The refused path leaves the field as it was, so accepting the editor still works and the
        // column stays null.
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BModificar");
    EXPECT_TRUE(Valor("SELECT Imagen FROM Colores WHERE Tipo = 3").isNull());
}

// Adds no rows of its own: a test that needs one inserts it, and the others start from an empty
// table, where a numeric key is proposed as 1.
class GridMaestrosTest : public MaestroPrueba {};

TEST_F(GridMaestrosTest, UnVendedorCeroSeRechazaYElEditorSigueAbierto) {
    Abrir("TGridVendedor");
    EXPECT_EQ(Boton("BImprimir")->toolTip(), "Imprimir");
    AlAbrir([this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Mantenimiento Vendedores");
        EXPECT_EQ(Edit(d, "eTipo")->text(), "1");
        auto* resguardo = Edit(d, "eSERIE")->parentWidget();
        // Checks the type here so that the static_cast below is valid.
        ASSERT_NE(qobject_cast<QGroupBox*>(resguardo), nullptr);
        EXPECT_EQ(static_cast<QGroupBox*>(resguardo)->title(), "RESGUARDO");
        EXPECT_EQ(Edit(d, "eNUMERO")->parentWidget(), resguardo);
        EXPECT_EQ(Edit(d, "eSERIE")->maxLength(), 1);

        Teclear(Edit(d, "eTipo"), "0");
        Teclear(Edit(d, "eNombre"), "Ana");
        Teclear(Edit(d, "eSERIE"), "B");
        Teclear(Edit(d, "eNUMERO"), "120");
        Pulsar(d, "bCorrecto");
        // One message and no question about giving up the save, unlike a duplicate key.
        EXPECT_EQ(msg_->Textos(),
                  QStringList{" El número de vendedor no puede ser 0 ó estar en blanco "});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Tabla("Vendedores.DB")->State(), dsInsert);

        // The name, series and number typed before the refusal are not typed again, so finding
        // them stored shows that the editor kept them.
        Teclear(Edit(d, "eTipo"), "4");
        Pulsar(d, "bCorrecto");
        EXPECT_FALSE(d->isVisible());
    });
    Pulsar("BNuevo");
    // The three columns are joined into one text: Ana, B and 120 give AnaB120. In SQL a null in
    // one of them would make the whole result null, so this also shows that none is missing.
    EXPECT_EQ(Valor("SELECT Nombre || SERIE || NUMERO FROM Vendedores WHERE Tipo = 4").toString(),
              "AnaB120");
    EXPECT_EQ(Valor("SELECT count(*) FROM Vendedores").toInt(), 1);
}

TEST_F(GridMaestrosTest, LaClaseDePagoSeEligeDeLaLista) {
    Abrir("TGridTipoPago");
    AlAbrir([](QDialog* d) {
        auto* clase = d->findChild<QComboBox*>("eClasePago");
        ASSERT_NE(clase, nullptr);
        QStringList textos;
        for (int i = 0; i < clase->count(); ++i) textos << clase->itemText(i);
        EXPECT_EQ(textos, QStringList({"Contado", "Tarjetas", "Vales", "Crédito"}));
        Teclear(Edit(d, "eNombre"), "Cheque regalo");
        clase->setFocus();
        // The list starts with nothing chosen, so three presses go through Contado and Tarjetas
        // and stop at Vales.
        QTest::keyClick(clase, Qt::Key_Down);
        QTest::keyClick(clase, Qt::Key_Down);
        QTest::keyClick(clase, Qt::Key_Down);
        EXPECT_EQ(clase->currentText(), "Vales");
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BNuevo");
    // The column holds a one-letter code, V for Vales, and not the text shown in the list.
    EXPECT_EQ(Valor("SELECT ClasePago FROM Fpago WHERE Tipo = 1").toString(), "V");
}

TEST_F(GridMaestrosTest, UnAlmacenNuevoEmpiezaSinClaveYCancelarNoCambiaNada) {
    // Desc is a reserved word in SQL, so the column name goes in quotes here and in the queries
    // below.
    Sql("INSERT INTO Almacen (Codigo, \"Desc\", Poblacion) VALUES ('A1', 'Central', 'Lugo')");
    Abrir("TGridAlmacen");
    EXPECT_EQ(ventana_->findChild<QTabBar*>("Pestanas")->count(), 3);
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Mantenimiento Almacenes");
        // The key of a store is a text, so no next value is proposed and the user types it.
        EXPECT_EQ(Edit(d, "eCodigo")->text(), "");
        EXPECT_FALSE(Edit(d, "eCodigo")->isReadOnly());
        EXPECT_EQ(Edit(d, "ePerchas"), nullptr);
        EXPECT_EQ(d->findChild<TGrupoImagen*>(), nullptr);
        Teclear(Edit(d, "eCodigo"), "B2");
        Teclear(Edit(d, "eDesc"), "Norte");
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Valor("SELECT \"Desc\" FROM Almacen WHERE Codigo = 'B2'").toString(), "Norte");

    // By key A1 comes before B2, so this goes back to the store inserted at the start.
    Tabla("Almacen.DB")->First();
    AlAbrir([](QDialog* d) {
        Teclear(Edit(d, "eDesc"), "Sur");
        Teclear(Edit(d, "ePoblacion"), "Vigo");
        // Enter leaves the box, which hands its text to the dataset, so cancelling has to undo
        // changes in the row and not just close the dialog.
        QTest::keyClick(Edit(d, "ePoblacion"), Qt::Key_Return);
        Pulsar(d, "bCancelar");
    });
    Pulsar("BModificar");
    EXPECT_EQ(Valor("SELECT \"Desc\" || Poblacion FROM Almacen WHERE Codigo = 'A1'").toString(),
              "CentralLugo");

    // The store's print button is there and does nothing.
    msg_->Limpiar();
    Pulsar("BImprimir");
    EXPECT_TRUE(msg_->Textos().isEmpty());
}

TEST_F(GridMaestrosTest, LosProductosNoTienenBotonDeImprimirYElIvaSoloUnaPestana) {
    Abrir("TGridProductos");
    EXPECT_EQ(Boton("BImprimir"), nullptr);
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(Edit(d, "eReferencia")->text(), "");
        Teclear(Edit(d, "eReferencia"), "CAMISA");
        Teclear(Edit(d, "eDescripcion"), "Camisas");
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Valor("SELECT Descripcion FROM productos WHERE Referencia = 'CAMISA'").toString(),
              "Camisas");

    // A repeated reference: the data layer's own message, and the editor stays open.
    AlAbrir([this](QDialog* d) {
        Teclear(Edit(d, "eReferencia"), "CAMISA");
        Pulsar(d, "bCorrecto");
        // A single message, the error, with no question after it, so there is no second answer to
        // give.
        EXPECT_EQ(msg_->Cuantos(), 1);
        EXPECT_EQ(msg_->Mostrados().value(0).tipo, TipoMensaje::Error);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Tabla("productos.db")->State(), dsInsert);
        // The duplicate can't be saved, so the dialog has to be cancelled for the click on BNuevo
        // to finish.
        Pulsar(d, "bCancelar");
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Valor("SELECT count(*) FROM productos").toInt(), 1);

    // The fixture keeps one window in ventana_, so the first is destroyed before another list is
    // opened.
    delete ventana_.data();
    Abrir("TGridTipoIva");
    EXPECT_EQ(ventana_->findChild<QTabBar*>("Pestanas")->count(), 1);
    EXPECT_EQ(Boton("BImprimir")->text(), "Imprimir");
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(Edit(d, "ePorcentaje")->maxLength(), 3);
        EXPECT_EQ(d->findChild<TGrupoImagen*>(), nullptr);
        Teclear(Edit(d, "eNombre"), "General");
        Teclear(Edit(d, "ePorcentaje"), "21");
        Pulsar(d, "bCorrecto");
    });
    Pulsar("BNuevo");
    EXPECT_EQ(Valor("SELECT Porcentaje FROM Tipiva WHERE Tipo = 1").toDouble(), 21.0);
}
