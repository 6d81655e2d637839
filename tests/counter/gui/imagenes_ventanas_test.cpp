// The picture windows as the counter meets them, offscreen over a real company: the capture
// window on a station without a camera (the test machines have none) and with a stand-in
// camera, the ticket's pictures opened from the ticket window's "Fotos", the delivery photo,
// and the customer editor's picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/ajustes_usuario.h"
#include "app/estado.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/reloj.h"
#include "app/textos_comunes.h"
#include "counter/gui/form_capturar_imagen.h"
#include "counter/gui/form_tickets_imagenes.h"
#include "counter/gui/grid_tickets.h"
#include "counter/gui/registro_mostrador.h"
#include "masterdata/gui/area_imagen.h"
#include "masterdata/gui/mant_clientes.h"
#include "platform/camara/camaras_sistema.h"
#include "platform/db/tabla.h"
#include "platform/paths/rutas.h"
#include "tests/counter/filas_imagenes.h"
#include "tests/masterdata/gui/dialogo_modal.h"
#include "tests/support/camaras_prueba.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/mensajero_guion.h"

namespace {

// The assertion ends only this helper, so a missing button marks the test failed but the test goes
// on. Qt ignores a mouse click on a disabled button, and the camera test relies on that when it
// taps "bFoto" before connecting.
void Pulsar(QWidget* ventana, const char* boton) {
    auto* b = ventana->findChild<QPushButton*>(boton);
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
}

QImage Color(Qt::GlobalColor c) {
    QImage i(64, 48, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// The colour a picture mostly has, as read back from its JPEG file.
Qt::GlobalColor Tono(const QImage& i) {
    // A null picture has no centre pixel to read, so it gets a colour that none of the tests
    // expects.
    if (i.isNull()) return Qt::transparent;
    const QRgb p = i.pixel(i.width() / 2, i.height() / 2);
    // The limits leave room for what JPEG compression does to a plain colour: a red of 255,0,0 may
    // come back a few units off and still count as red. Whatever fits none of the three tests ends
    // as gray, so a wrong picture cannot pass for one of them.
    if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) return Qt::red;
    if (qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60) return Qt::green;
    if (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60) return Qt::blue;
    return Qt::gray;
}

// Gives null when the window has no such child, and the callers use the result without looking, so
// it is only for windows known to have the picture area.
TAreaImagen* Area(QWidget* ventana) { return ventana->findChild<TAreaImagen*>("Imagen"); }

void Mostrar(QWidget* v) {
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
}

// Objects released with deleteLater go only when their deferred delete event is delivered. The
// tests do not return to the main event loop, so they deliver those events by hand before checking
// that something is gone.
void Borrados() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// Tests on a real company with the clock held at a fixed moment and the ticket counter at a known
// number. Windows opened by a click are handled by a function set beforehand: the test arms it,
// clicks, and the function works the window and leaves it.
class ImagenesVentanasTest : public EntornoDatos {
  protected:
    void SetUp() override {
        EntornoDatos::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so without this check
        // the SQL below would run on a company that was not set up.
        if (HasFatalFailure()) return;
        Reloj::Fijar(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        // With the counter at 120 the next ticket is 121, which is why the picture names further
        // down begin with Tic121.
        Sql("UPDATE Datosgen SET Ticket = 120 WHERE Empresa = 1", true);
    }
    void TearDown() override {
        // Freed here and not in a test, so it goes even when a test stops at a failed assertion.
        // The member is created with the fixture, so this also holds when SetUp returned early.
        delete guia_;
        // The current company is global state and one test changes it; left as it was, it would
        // reach the tests that run afterwards.
        Estado.EmpresaActual = 1;
        Reloj::Soltar();
        EntornoDatos::TearDown();
    }

    // A picture file the user may choose, of that colour.
    QString Png(const char* nombre, Qt::GlobalColor c) {
        const QString ruta = Temporal() + "/" + nombre;
        // EXPECT and not ASSERT, because the fatal macros can only be used in functions that
        // return void.
        EXPECT_TRUE(Color(c).save(ruta, "PNG"));
        return ruta;
    }
    static QString Ruta(const QString& nombre) {
        return Rutas::Unir(Rutas::CarpetaImagenes(), nombre);
    }
    QStringList Filas(qint64 ticket) { return FilasImagenes(*Datos->Alias, ticket); }
    // `f` runs on the capture window the next command opens.
    void EnLaCaptura(std::function<void(TFormCapturarImagen*)> f) {
        // The function is kept by copy, since it runs after this method has returned. It has to be
        // armed before the click that opens the window.
        AlAbrirDialogo(guia_, [f](QDialog* d) {
            auto* c = qobject_cast<TFormCapturarImagen*>(d);
            // If another dialog opens, the failure names it and `f` is not run on it.
            ASSERT_NE(c, nullptr) << d->objectName().toStdString();
            f(c);
        });
    }
    // The capture window the next command opens gets the picture file and is left with Salir.
    void ImportarEnLaCaptura(const QString& fichero) {
        EnLaCaptura([fichero](TFormCapturarImagen* c) {
            // Takes the place of the file chooser: whatever this returns is the file the window
            // reads, so no second dialog has to be worked.
            c->SetEleccion([fichero](QWidget*, const QString&) { return fichero; });
            Pulsar(c, "bImportar");
            Pulsar(c, "bSalir");
        });
    }

    QObject* guia_ = new QObject;
};

TEST_F(ImagenesVentanasTest, SinCamaraLaVentanaLoDiceYOfreceCargarUnFichero) {
    // Everything below depends on the list of cameras being empty, so on a machine that has one
    // the test is skipped rather than failed.
    if (!TCamarasSistema().Dispositivos().isEmpty()) GTEST_SKIP() << "this station has a camera";
    TFormCapturarImagen v;
    Mostrar(&v);
    EXPECT_TRUE(v.findChild<QLabel*>("pnPreview")
                    ->text()
                    .contains("No hay ninguna cámara conectada a este ordenador."));
    EXPECT_FALSE(v.findChild<QComboBox*>("cbCamara")->isEnabled());
    EXPECT_FALSE(v.findChild<QPushButton*>("bFoto")->isEnabled());

    int elecciones = 0;
    QString filtro;
    QString fichero = Png("mancha.png", Qt::red);
    // The function holds `fichero` by reference, so giving the variable another path later changes
    // what the next choice returns without setting the function again.
    v.SetEleccion([&](QWidget*, const QString& f) {
        ++elecciones;
        filtro = f;
        return fichero;
    });
    // Connecting says there is no camera and offers the file; declined, nothing is asked.
    msg_->ResponderNo();
    Pulsar(&v, "bConectar");
    ASSERT_EQ(msg_->Cuantos(), 1);
    EXPECT_EQ(msg_->Mostrados()[0].tipo, TipoMensaje::Pregunta);
    EXPECT_TRUE(msg_->UltimoTexto().startsWith(
        "Error al conectar Webcam\nNo hay ninguna cámara conectada a este ordenador."));
    // The count tells a declined question from a chooser that was opened and gave nothing.
    EXPECT_EQ(elecciones, 0);
    // Accepted: the picture chosen is held, as taken.
    msg_->ResponderSi();
    Pulsar(&v, "bConectar");
    EXPECT_EQ(elecciones, 1);
    EXPECT_TRUE(filtro.startsWith("Todas la imágenes (*.jpg *.jpeg)")) << filtro.toStdString();
    EXPECT_EQ(Tono(v.Imagen()), Qt::red);
    // Taken and connected are separate states: a picture from a file counts as taken although no
    // camera was ever connected.
    EXPECT_TRUE(v.ImagenTomada());
    EXPECT_FALSE(v.Conectada());

    // A file that is no picture: the user is told, and the picture held stays.
    fichero = Escribir("nota.jpg", "no soy una imagen");
    Pulsar(&v, "bImportar");
    // The file has a picture's extension but holds plain text, so the refusal comes from reading
    // its content, and the message gives its full path.
    EXPECT_EQ(msg_->UltimoTexto(), "No se puede leer la imagen " + fichero);
    EXPECT_EQ(Tono(v.Imagen()), Qt::red);

    Pulsar(&v, "bBorrar");
    // Emptying clears three things together: the picture held, the mark that it was taken and what
    // the area shows.
    EXPECT_TRUE(v.Imagen().isNull());
    EXPECT_FALSE(v.ImagenTomada());
    EXPECT_TRUE(Area(&v)->pixmap().isNull());
}

TEST_F(ImagenesVentanasTest, LaCamaraDeLaEstacionMuestraSuVistaYHaceLaFoto) {
    // Declared before the window, so it is destroyed after it and the window never outlives the
    // cameras it uses.
    CamarasPrueba camaras;
    camaras.dispositivos = {{"/dev/video0", "Integrada"}, {"/dev/video2", "USB"}};
    // Saved before the window is built, because the window picks its camera on opening. The second
    // of the list is chosen here, which a default to the first could not satisfy.
    ASSERT_TRUE(AjustesUsuario::GrabarCamara("/dev/video2"));
    TFormCapturarImagen v;
    Mostrar(&v);
    auto* camara = v.findChild<QComboBox*>("cbCamara");
    EXPECT_EQ(camara->currentText(), "USB") << "the station's camera";
    EXPECT_FALSE(v.findChild<QPushButton*>("bFoto")->isEnabled());
    Pulsar(&v, "bFoto");
    EXPECT_EQ(camaras.fotosPedidas, 0) << "no photo before a connection";

    // Another camera chosen and connected becomes the station's.
    camara->setCurrentIndex(0);
    Pulsar(&v, "bConectar");
    ASSERT_TRUE(v.Conectada());
    EXPECT_EQ(camaras.idConectado, "/dev/video0");
    EXPECT_EQ(AjustesUsuario::Camara(), "/dev/video0");
    EXPECT_TRUE(v.findChild<QPushButton*>("bFoto")->isEnabled());
    // The test sends the frame itself. It is green and the photo asked for below is blue, so the
    // held picture shows whether it came from the photo or from the live view.
    emit camaras.conectada->Fotograma(Color(Qt::green));
    EXPECT_FALSE(v.findChild<QLabel*>("pnPreview")->pixmap().isNull()) << "the live view";

    camaras.foto = Color(Qt::blue);
    Pulsar(&v, "bFoto");
    EXPECT_EQ(Tono(v.Imagen()), Qt::blue);
    EXPECT_TRUE(v.ImagenTomada());
    // A frame that fails keeps the picture held, and says why.
    camaras.errorFoto = "Sin señal";
    Pulsar(&v, "bFoto");
    EXPECT_EQ(msg_->UltimoTexto(), "No se ha podido hacer la foto.\nSin señal");
    // The photo failed after a good one, so the blue picture from before must still be held and
    // still count as taken.
    EXPECT_EQ(Tono(v.Imagen()), Qt::blue);
    EXPECT_TRUE(v.ImagenTomada());

    // The camera unplugged: the user is told and the window goes on for importing.
    emit camaras.conectada->Error("Dispositivo desconectado");
    EXPECT_EQ(msg_->UltimoTexto(), "Error al conectar Webcam\nDispositivo desconectado");
    EXPECT_FALSE(v.Conectada());
    EXPECT_FALSE(v.findChild<QPushButton*>("bFoto")->isEnabled());
    // The camera is released through a deferred delete, so the pointer is looked at only after
    // those events have been delivered.
    Borrados();
    EXPECT_EQ(camaras.conectada, nullptr) << "the camera is let go";

    // A camera that cannot be connected.
    camaras.errorConexion = "Dispositivo ocupado";
    Pulsar(&v, "bConectar");
    EXPECT_EQ(msg_->UltimoTexto(), "Error al conectar Webcam\nDispositivo ocupado");
    EXPECT_FALSE(v.Conectada());

    // Closing lets the camera go.
    camaras.errorConexion.clear();
    // The earlier failed attempt must not block a new one: with the error cleared, the same button
    // connects again.
    Pulsar(&v, "bConectar");
    ASSERT_TRUE(v.Conectada());
    Pulsar(&v, "bSalir");
    Borrados();
    EXPECT_EQ(camaras.conectada, nullptr);
    // The window is a local object, so closing it does not destroy it and its picture can still be
    // read.
    EXPECT_EQ(Tono(v.Imagen()), Qt::blue) << "the caller reads what it held";
}

TEST_F(ImagenesVentanasTest, LasFotosDelAlbaranSeTomanDesdeLaVentanaDeAlbaranes) {
    TGridTickets albaranes(*Datos);
    Mostrar(&albaranes);
    ASSERT_EQ(Datos->tbTickets->State(), dsInsert) << "the window starts a new ticket";
    const QString rojo = Png("rojo.png", Qt::red);
    const QString verde = Png("verde.png", Qt::green);
    const QString azul = Png("azul.png", Qt::blue);

    // The checks live inside the function that runs when the dialog opens. If it never opened they
    // would be skipped in silence, so this flag is checked at the end.
    bool abierta = false;
    AlAbrirDialogo(guia_, [&](QDialog* d) {
        abierta = true;
        EXPECT_EQ(d->objectName(), "TFormTicketsImagenes");
        EXPECT_EQ(d->windowTitle(), "Imágenes Tickets");
        EXPECT_TRUE(Area(d)->Vacia());

        // Armed from inside the pictures dialog, just before the click that opens the capture
        // window over it. Each "bNueva" click needs its own arming.
        ImportarEnLaCaptura(rojo);
        Pulsar(d, "bNueva");
        EXPECT_EQ(Filas(121), QStringList("Tic121_0001.jpg"));
        EXPECT_EQ(Tono(Area(d)->Imagen()), Qt::red) << "the new picture is shown";

        // Emptied before leaving: nothing is stored.
        EnLaCaptura([&](TFormCapturarImagen* c) {
            c->SetEleccion([&](QWidget*, const QString&) { return verde; });
            Pulsar(c, "bImportar");
            Pulsar(c, "bBorrar");
            Pulsar(c, "bSalir");
        });
        Pulsar(d, "bNueva");
        // The picture was imported and then emptied, so the capture leaves with nothing held and
        // the ticket keeps its single row.
        EXPECT_EQ(Filas(121).size(), 1);

        ImportarEnLaCaptura(verde);
        Pulsar(d, "bNueva");
        ImportarEnLaCaptura(azul);
        Pulsar(d, "bNueva");
        // The numbers run on without a gap: red is 0001, green 0002 and blue 0003, so the emptied
        // attempt used up none.
        EXPECT_EQ(Filas(121),
                  QStringList({"Tic121_0001.jpg", "Tic121_0002.jpg", "Tic121_0003.jpg"}));

        Pulsar(d, "NavPrimero");
        EXPECT_EQ(Tono(Area(d)->Imagen()), Qt::red);
        Pulsar(d, "NavSiguiente");
        EXPECT_EQ(Tono(Area(d)->Imagen()), Qt::green);
        // The last one, reached with the navigator, deleted: the second is shown.
        Pulsar(d, "NavUltimo");
        EXPECT_EQ(Tono(Area(d)->Imagen()), Qt::blue);
        Pulsar(d, "bEliminar");
        EXPECT_EQ(Tono(Area(d)->Imagen()), Qt::green);
        // Deleting takes both the file and its row; either one left behind would make the two
        // disagree.
        EXPECT_FALSE(QFile::exists(Ruta("Tic121_0003.jpg")));
        EXPECT_EQ(Filas(121), QStringList({"Tic121_0001.jpg", "Tic121_0002.jpg"}));

        // A click on the picture shows it large; a click on it there closes it.
        QString visor;
        AlAbrirDialogo(guia_, [&](QDialog* grande) {
            visor = grande->windowTitle();
            EXPECT_EQ(Tono(Area(grande)->Imagen()), Qt::green);
            QTest::mouseClick(Area(grande), Qt::LeftButton);
            EXPECT_FALSE(grande->isVisible());
        });
        QTest::mouseClick(Area(d), Qt::LeftButton);
        EXPECT_EQ(visor, "Imagen");
        Pulsar(d, "bCerrar");
    });
    Pulsar(&albaranes, "bImagen");
    EXPECT_TRUE(abierta);
    // Pictures are stored under number 121 while the ticket itself is still unsaved, and opening
    // the dialog must not post it.
    EXPECT_EQ(Datos->tbTickets->State(), dsInsert) << "the ticket is still being created";
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
}

TEST_F(ImagenesVentanasTest, EnUnaEmpresaDeConsultaLasFotosSoloSeVen) {
    Sql("INSERT INTO Tickets (Ticket, Fecha, Total, Entregado) VALUES (7, '2024-05-01', 0, 0)");
    Sql("INSERT INTO Imagenes (Ticket, Imagen) VALUES (7, 'Tic7_0001.jpg')");
    ASSERT_TRUE(Rutas::CrearCarpeta(Rutas::CarpetaImagenes()));
    ASSERT_TRUE(Color(Qt::red).save(Ruta("Tic7_0001.jpg"), "JPEG"));
    // The rows were inserted with SQL behind the open table, so it is read again before the ticket
    // is looked up. The window is given no number and shows the pictures of the ticket the table
    // stands on.
    Datos->tbTickets->Refresh();
    ASSERT_TRUE(Datos->tbTickets->FindKey({7}));
    // Changed only after the rows and the file are in place, so the preparation is not subject to
    // the restriction under test. TearDown puts it back.
    Estado.EmpresaActual = 1000;

    TFormTicketsImagenes v(*Datos);
    Mostrar(&v);
    EXPECT_EQ(Tono(Area(&v)->Imagen()), Qt::red);
    Pulsar(&v, "bEliminar");
    EXPECT_EQ(msg_->UltimoTexto(), TextoEmpresaConsulta());
    Pulsar(&v, "bNueva");
    // One message for each of the two clicks; no function was armed for a capture window, since
    // none may open.
    EXPECT_EQ(msg_->Cuantos(), 2) << "and no capture window opens";
    EXPECT_EQ(Filas(7), QStringList("Tic7_0001.jpg"));
    EXPECT_TRUE(QFile::exists(Ruta("Tic7_0001.jpg")));
}

TEST_F(ImagenesVentanasTest, LaFotoDeEntregaSeCargaSeQuitaYSeTomaConSuNombre) {
    Sql("INSERT INTO Tickets (Ticket, Fecha, Total, Entregado, ImagenEntrega) "
        "VALUES (50, '2024-05-01', 0, 0, 'Ticket50.jpeg')");
    ASSERT_TRUE(Rutas::CrearCarpeta(Rutas::CarpetaImagenes()));
    ASSERT_TRUE(Color(Qt::red).save(Ruta("Ticket50.jpeg"), "JPEG"));
    QWidget ventana;

    // The photo is loaded first, as taken; emptied and left, it goes with its name.
    bool cargada = false;
    EnLaCaptura([&](TFormCapturarImagen* c) {
        // Read before "bBorrar" is clicked, which empties the picture and its mark.
        cargada = Tono(c->Imagen()) == Qt::red && c->ImagenTomada();
        Pulsar(c, "bBorrar");
        Pulsar(c, "bSalir");
    });
    // The call returns the name the ticket is left with: empty once the photo is removed,
    // Ticket50.jpeg once one is stored.
    EXPECT_EQ(TomarFotoEntrega(*Datos, 50, &ventana), QString());
    EXPECT_TRUE(cargada);
    EXPECT_FALSE(QFile::exists(Ruta("Ticket50.jpeg")));
    EXPECT_TRUE(Valor("SELECT ImagenEntrega FROM Tickets WHERE Ticket = 50").isNull());

    // Without a photo the window opens empty; a picture imported is stored under the name.
    EnLaCaptura([&](TFormCapturarImagen* c) {
        // The flag is still true from the first part. If this function did not run it would stay
        // so, and the check for false below would fail.
        cargada = !c->Imagen().isNull();
        c->SetEleccion([this](QWidget*, const QString&) { return Png("entrega.png", Qt::blue); });
        Pulsar(c, "bImportar");
        Pulsar(c, "bSalir");
    });
    EXPECT_EQ(TomarFotoEntrega(*Datos, 50, &ventana), "Ticket50.jpeg");
    EXPECT_FALSE(cargada);
    // The imported file was a PNG called entrega.png; what is stored takes its name from the
    // ticket number, 50.
    EXPECT_EQ(Tono(QImage(Ruta("Ticket50.jpeg"))), Qt::blue);
    EXPECT_EQ(Valor("SELECT ImagenEntrega FROM Tickets WHERE Ticket = 50").toString(),
              "Ticket50.jpeg");
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
}

TEST_F(ImagenesVentanasTest, LaImagenDelClienteSeTomaConLaVentanaDeCaptura) {
    TCatalogoVentanas catalogo;
    RegistrarMostrador(catalogo);
    Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (7, 'ANA')");
    TTabla& clientes = *Datos->tbClientes;
    clientes.Refresh();
    ASSERT_TRUE(clientes.FindKey({7}));
    // The record is put in edit before the editor opens on it, because taking the picture writes
    // its Imagen field. The Cancel at the end closes that edit.
    clientes.Edit();
    TMantClientes editor(&clientes, false);
    Mostrar(&editor);

    ImportarEnLaCaptura(Png("cara.png", Qt::green));
    Pulsar(&editor, "bImagen");
    // The name comes from the customer number, so customer 7 gets cli7.jpeg whatever the imported
    // file was called.
    EXPECT_EQ(clientes.FieldByName("Imagen").AsString(), "cli7.jpeg");
    EXPECT_EQ(Tono(QImage(Ruta("cli7.jpeg"))), Qt::green);
    EXPECT_EQ(Tono(Area(&editor)->Imagen()), Qt::green);

    // The customer's picture is loaded as taken; emptied there, it is removed.
    bool cargada = false;
    EnLaCaptura([&](TFormCapturarImagen* c) {
        cargada = Tono(c->Imagen()) == Qt::green && c->ImagenTomada();
        Pulsar(c, "bBorrar");
        Pulsar(c, "bSalir");
    });
    Pulsar(&editor, "bImagen");
    EXPECT_TRUE(cargada);
    // Removal leaves the field null rather than holding an empty name, and the file goes with it.
    EXPECT_TRUE(clientes.FieldByName("Imagen").IsNull());
    EXPECT_FALSE(QFile::exists(Ruta("cli7.jpeg")));
    EXPECT_TRUE(Area(&editor)->Vacia());
    clientes.Cancel();
}
