#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/paths/rutas.h"
#include "tests/support/entorno_prueba.h"

class RutasTest : public EntornoPrueba {};

TEST_F(RutasTest, TodoCuelgaDeLasDosRaices) {
    const QString datos = Temporal() + "/datos";
    const QString config = Temporal() + "/config";
    EXPECT_EQ(Rutas::CarpetaDatos(), datos + "/Datos");
    EXPECT_EQ(Rutas::CarpetaImagenes(), datos + "/Imagenes");
    EXPECT_EQ(Rutas::CarpetaCopias(), datos + "/Copias");
    EXPECT_TRUE(Rutas::CarpetaUsuario().startsWith(config + "/Velt/Nadrel/"));
    EXPECT_EQ(Rutas::FicheroIni(), Rutas::CarpetaUsuario() + "/VeltLav.ini");
    EXPECT_EQ(Rutas::FicheroTicketRaw(), Rutas::CarpetaUsuario() + "/Velt.Txt");
}

TEST_F(RutasTest, CarpetaDeEmpresaConCuatroCifrasAlMenos) {
    struct Caso {
        int n;
        const char* nombre;
    } casos[] = {{1, "Emp0001"}, {7, "Emp0007"}, {1003, "Emp1003"}, {12345, "Emp12345"}};
    for (const auto& c : casos) EXPECT_EQ(Rutas::NombreCarpetaEmpresa(c.n), c.nombre) << c.n;
    EXPECT_EQ(Rutas::CarpetaEmpresa(7), Temporal() + "/datos/Emp0007");
}

TEST_F(RutasTest, LaCarpetaDelUsuarioSoloEsDeSuDueno) {
    ASSERT_TRUE(Rutas::CrearCarpetaUsuario());
    const QFileInfo fi(Rutas::CarpetaUsuario());
    EXPECT_TRUE(fi.isDir());
    EXPECT_EQ(fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST(RutasUnir, UnaSolaBarra) {
    EXPECT_EQ(Rutas::Unir("/a/", "/b"), "/a/b");
    EXPECT_EQ(Rutas::Unir("/a", "b"), "/a/b");
    EXPECT_EQ(Rutas::Unir("", "b"), "b");
}
