#pragma once
// A ticket's pictures and its delivery photo over a real data module, the same on both engines:
// the first free number, a file and its row written and deleted together, names that are not
// the program's own neither read nor deleted. Included by one test file per engine.

#include <QDir>
#include <QFile>
#include <QImageReader>

#include "app/eapli_err.h"
#include "counter/alta_ticket.h"
#include "counter/foto_entrega.h"
#include "counter/imagenes_ticket.h"
#include "platform/db/abortar.h"
#include "platform/db/tabla.h"
#include "platform/paths/rutas.h"
#include "tests/counter/filas_imagenes.h"
#include "tests/support/entorno_datos.h"

class ImagenesTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        imagenes_ = std::make_unique<TTabla>(Datos->Alias);
        imagenes_->SetTableName("Imagenes.db");
        imagenes_->SetIndexName("IndTicket");
        imagenes_->SetRange({kTicket}, {kTicket});
        imagenes_->Open();
    }
    void TearDown() override {
        imagenes_.reset();
        EntornoDatosMotor::TearDown();
    }

    static constexpr qint64 kTicket = 4521;

    static QImage Imagen(Qt::GlobalColor color, QImage::Format formato = QImage::Format_RGB32) {
        QImage i(40, 30, formato);
        i.fill(color);
        return i;
    }
    static QString Ruta(const QString& nombre) {
        return Rutas::Unir(Rutas::CarpetaImagenes(), nombre);
    }
    // A file in the pictures folder (or, with a folder in the name, beside or below it).
    static void Fichero(const QString& nombre, const QByteArray& bytes = "x") {
        const QString ruta = Ruta(nombre);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).path()));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString Formato(const QString& ruta) {
        return QString::fromLatin1(QImageReader::imageFormat(ruta));
    }
    void Fila(qint64 ticket, const QString& nombre) {
        Sql(QString("INSERT INTO Imagenes (Ticket, Imagen) VALUES (%1, '%2')")
                .arg(ticket)
                .arg(nombre));
    }
    QStringList Filas(qint64 ticket = kTicket) { return FilasImagenes(*Datos->Alias, ticket); }
    QString Guardar(Qt::GlobalColor color = Qt::red) {
        return GuardarImagenTicket(*imagenes_, kTicket, Imagen(color));
    }
    QString Actual() { return imagenes_->FieldByName("Imagen").AsString(); }
    QStringList FicherosImagenes() {
        return QDir(Rutas::CarpetaImagenes()).entryList(QDir::Files, QDir::Name);
    }
    void TicketGuardado(qint64 ticket, const QString& imagenEntrega = {}) {
        Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Total, Entregado, ImagenEntrega) VALUES "
                    "(%1, '2024-05-01', 0, 0, %2)")
                .arg(ticket)
                .arg(imagenEntrega.isEmpty() ? "NULL" : "'" + imagenEntrega + "'"));
    }
    QVariant ImagenEntrega(qint64 ticket) {
        return Valor(QString("SELECT ImagenEntrega FROM Tickets WHERE Ticket = %1").arg(ticket));
    }

    std::unique_ptr<TTabla> imagenes_;
};

TEST_P(ImagenesTest, CadaImagenNuevaTomaElPrimerNumeroLibre) {
    EXPECT_EQ(Guardar(), "Tic4521_0001.jpg");
    EXPECT_EQ(Actual(), "Tic4521_0001.jpg") << "the table stands on the new picture";
    EXPECT_EQ(Guardar(Qt::blue), "Tic4521_0002.jpg");
    EXPECT_EQ(Filas(), QStringList({"Tic4521_0001.jpg", "Tic4521_0002.jpg"}));
    EXPECT_EQ(Formato(Ruta("Tic4521_0002.jpg")), "jpeg");

    // The first one deleted (row and file): its number is given again.
    imagenes_->First();
    BorrarImagenTicket(*imagenes_);
    EXPECT_FALSE(QFile::exists(Ruta("Tic4521_0001.jpg")));
    EXPECT_EQ(Filas(), QStringList({"Tic4521_0002.jpg"}));
    EXPECT_EQ(Guardar(), "Tic4521_0001.jpg");

    // A file another station has just created holds its number; so does a row whose file went
    // missing, which must not come to show another picture.
    Fichero("Tic4521_0003.jpg", "de otra estacion");
    Fila(kTicket, "Tic4521_0004.jpg");
    EXPECT_EQ(Guardar(), "Tic4521_0005.jpg");
    QFile otra(Ruta("Tic4521_0003.jpg"));
    ASSERT_TRUE(otra.open(QIODevice::ReadOnly));
    EXPECT_EQ(otra.readAll(), "de otra estacion");
    // Another ticket's pictures and numbers are its own.
    EXPECT_EQ(GuardarImagenTicket(*imagenes_, 45, Imagen(Qt::red)), "Tic45_0001.jpg");
}

TEST_P(ImagenesTest, TrasNueveMilNovecientasNoventaYNueveLaSiguienteTieneCincoCifras) {
    ASSERT_TRUE(Rutas::CrearCarpeta(Rutas::CarpetaImagenes()));
    for (int n = 1; n <= 9999; ++n) {
        QFile f(Ruta(NombreImagenTicket(kTicket, n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Guardar(), "Tic4521_10000.jpg");
    EXPECT_TRUE(QFile::exists(Ruta("Tic4521_10000.jpg")));
}

TEST_P(ImagenesTest, UnaImagenSeGuardaSiempreComoJpegSobreBlanco) {
    // A transparent picture (a PNG loaded from a file) is stored as JPEG, its clear parts white.
    const QString nombre =
        GuardarImagenTicket(*imagenes_, kTicket, Imagen(Qt::transparent, QImage::Format_ARGB32));
    EXPECT_EQ(Formato(Ruta(nombre)), "jpeg");
    const QImage leida(Ruta(nombre));
    EXPECT_GT(qGray(leida.pixel(5, 5)), 240);

    TicketGuardado(50);
    EXPECT_EQ(GuardarFotoEntrega(*Datos, 50, Imagen(Qt::green, QImage::Format_ARGB32)),
              "Ticket50.jpeg");
    EXPECT_EQ(Formato(Ruta("Ticket50.jpeg")), "jpeg");
}

TEST_P(ImagenesTest, UnaFilaQueNoSeGrabaNoDejaFichero) {
    imagenes_->BeforePost = [](TDataSet&) { Abortar(); };
    EXPECT_THROW(Guardar(), EAbortar);
    EXPECT_EQ(imagenes_->State(), dsBrowse);
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_TRUE(FicherosImagenes().isEmpty());
    imagenes_->BeforePost = nullptr;

    // No pictures folder can be made: no file, and so no row.
    ASSERT_TRUE(QDir(Rutas::CarpetaImagenes()).removeRecursively());
    QFile estorbo(Rutas::CarpetaImagenes());
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    try {
        Guardar();
        ADD_FAILURE() << "stored without its folder";
    } catch (const EApliErr& e) {
        EXPECT_TRUE(e.Mensaje().startsWith("No se puede guardar la imagen en ")) << e.what();
    }
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_P(ImagenesTest, BorrarLaUltimaDejaEnLaAnterior) {
    for (Qt::GlobalColor c : {Qt::red, Qt::green, Qt::blue}) Guardar(c);
    imagenes_->Last();
    BorrarImagenTicket(*imagenes_);
    EXPECT_EQ(Actual(), "Tic4521_0002.jpg");
    EXPECT_EQ(FicherosImagenes(), QStringList({"Tic4521_0001.jpg", "Tic4521_0002.jpg"}));

    // A row whose file is missing goes without a word.
    ASSERT_TRUE(QFile::remove(Ruta("Tic4521_0002.jpg")));
    BorrarImagenTicket(*imagenes_);
    EXPECT_EQ(Filas(), QStringList({"Tic4521_0001.jpg"}));
    EXPECT_EQ(Actual(), "Tic4521_0001.jpg");
}

// A stored name is only ever read or deleted when it is the program's own name for that ticket:
// a name with a folder, "..", or another ticket's or a customer's picture is never followed.
TEST_P(ImagenesTest, UnNombreQueNoEsDelTicketNiSeCargaNiSeBorra) {
    const QStringList ajenos = {
        "../secreto.jpg", "sub/Tic4521_0001.jpg", "..\\Tic4521_0001.jpg", "Tic4522_0001.jpg",
        "cli7.jpeg",      "Ticket4521.jpeg"};
    for (const QString& n : ajenos) {
        Fichero(n);
        Fila(kTicket, n);
        EXPECT_EQ(RutaImagenTicket(n, kTicket), QString()) << n.toStdString();
    }
    // Deleting each row, one by one, and cancelling the ticket (which deletes the rest) leaves
    // every one of those files in place.
    imagenes_->Refresh();
    imagenes_->First();
    BorrarImagenTicket(*imagenes_);
    BorrarImagenTicket(*imagenes_);
    Guardar();
    TAltaTicket alta(*Datos, Temporal() + "/TicketEnCurso.ini");
    alta.Empezar(kTicket, 1);
    alta.Cancelar(1);
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_FALSE(QFile::exists(Ruta("Tic4521_0001.jpg"))) << "its own picture goes";
    for (const QString& n : ajenos) EXPECT_TRUE(QFile::exists(Ruta(n))) << n.toStdString();

    // A delivery photo named out of the folder: not loaded, and only forgotten.
    TicketGuardado(50, "../secreto.jpg");
    EXPECT_EQ(RutaFotoEntrega("../secreto.jpg", 50), QString());
    EXPECT_EQ(RutaFotoEntrega("Ticket4521.jpeg", 50), QString()) << "another ticket's photo";
    EXPECT_EQ(GuardarFotoEntrega(*Datos, 50, QImage()), QString());
    EXPECT_TRUE(ImagenEntrega(50).isNull());
    EXPECT_TRUE(QFile::exists(Ruta("../secreto.jpg")));
}

TEST_P(ImagenesTest, LaFotoDeEntregaYSuNombreVanJuntos) {
    TicketGuardado(50);
    TicketGuardado(51, "Ticket51.jpeg");
    Datos->tbTickets->FindKey({50});

    EXPECT_EQ(GuardarFotoEntrega(*Datos, 50, Imagen(Qt::red)), "Ticket50.jpeg");
    EXPECT_EQ(ImagenEntrega(50).toString(), "Ticket50.jpeg");
    EXPECT_EQ(RutaFotoEntrega("Ticket50.jpeg", 50), Ruta("Ticket50.jpeg"));
    EXPECT_EQ(Datos->tbTickets->FieldByName("ImagenEntrega").AsString(), "Ticket50.jpeg")
        << "the ticket window shows it";

    // Replaced, and then closed holding none: the file and the name go together.
    GuardarFotoEntrega(*Datos, 50, Imagen(Qt::blue));
    EXPECT_LT(qRed(QImage(Ruta("Ticket50.jpeg")).pixel(5, 5)), 40);
    EXPECT_EQ(GuardarFotoEntrega(*Datos, 50, QImage()), QString());
    EXPECT_TRUE(ImagenEntrega(50).isNull());
    EXPECT_FALSE(QFile::exists(Ruta("Ticket50.jpeg")));
    EXPECT_TRUE(Datos->tbTickets->FieldByName("ImagenEntrega").IsNull());

    // A name whose file went missing is not loaded, and goes too.
    EXPECT_EQ(RutaFotoEntrega("Ticket51.jpeg", 51), QString());
    GuardarFotoEntrega(*Datos, 51, QImage());
    EXPECT_TRUE(ImagenEntrega(51).isNull());

    // No such ticket: nothing is written.
    EXPECT_THROW(GuardarFotoEntrega(*Datos, 99, Imagen(Qt::red)), EApliErr);
    EXPECT_FALSE(QFile::exists(Ruta("Ticket99.jpeg")));
}

TEST_P(ImagenesTest, UnaFotoDeEntregaQueNoSePuedeEscribirDejaElNombreComoEstaba) {
    TicketGuardado(50, "Ticket50.jpeg");
    ASSERT_TRUE(QDir(Rutas::CarpetaImagenes()).removeRecursively());
    QFile estorbo(Rutas::CarpetaImagenes());
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    EXPECT_THROW(GuardarFotoEntrega(*Datos, 50, Imagen(Qt::red)), EApliErr);
    EXPECT_EQ(ImagenEntrega(50).toString(), "Ticket50.jpeg");
}
