// The pictures of the touch tiles: only a plain file holding a BMP, GIF, JPEG or PNG picture is
// read, whatever its name says, and it comes fitted into the tile.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "counter/imagen_tesela.h"
#include "tests/support/entorno_prueba.h"

class ImagenTeselaTest : public EntornoPrueba {};

TEST_F(ImagenTeselaTest, SoloSeLeenImagenes) {
    QImage ancha(400, 100, QImage::Format_RGB32);
    ancha.fill(Qt::red);
    const QString png = Temporal() + "/ancha.png";
    ASSERT_TRUE(ancha.save(png));
    const QString jpeg = Temporal() + "/foto.dat";
    ASSERT_TRUE(ancha.save(jpeg, "JPEG"));
    const QString texto = Escribir("falsa.png", "no es una imagen");
    const QString vacia = Escribir("vacia.jpg", {});
    QDir(Temporal()).mkdir("carpeta.png");
    struct Caso {
        const char* nombre;
        QString ruta;
        QSize tamano;  // invalid: no picture
    } casos[] = {
        {"png, ajustada a la tesela", png, QSize(80, 20)},
        {"jpeg con otro nombre", jpeg, QSize(80, 20)},
        {"texto con nombre de imagen", texto, {}},
        {"fichero vacío", vacia, {}},
        {"carpeta", Temporal() + "/carpeta.png", {}},
        {"no existe", Temporal() + "/no.png", {}},
        {"dispositivo", "/dev/zero", {}},
        {"sin ruta", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QImage i = LeerImagenTesela(c.ruta, QSize(80, 60));
        if (c.tamano.isValid()) {
            EXPECT_EQ(i.size(), c.tamano);
        } else {
            EXPECT_TRUE(i.isNull());
        }
    }
}
