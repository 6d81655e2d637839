// The system's cameras as the program finds them on a station: on one without a camera (the
// test machines) none is listed, and connecting says why it cannot; an installed set of
// cameras stands in for the system's until it is taken away.
#include <gtest/gtest.h>

#include "platform/camara/camaras.h"
#include "platform/camara/camaras_sistema.h"
#include "tests/support/camaras_prueba.h"

TEST(CamarasSistema, UnaCamaraQueNoEstaNoSeConectaYSeDicePorQue) {
    TCamarasSistema sistema;
    for (const DispositivoCamara& c : sistema.Dispositivos()) {
        EXPECT_FALSE(c.id.isEmpty()) << c.nombre.toStdString();
    }
    QString error;
    EXPECT_EQ(sistema.Conectar(QStringLiteral("/dev/no-hay-camara"), &error), nullptr);
    EXPECT_EQ(error, QString::fromUtf8("La cámara no está conectada a este ordenador"));
}

TEST(CamarasSistema, LasCamarasInstaladasSustituyenALasDelSistema) {
    TCamaras* sistema = &Camaras();
    {
        CamarasPrueba prueba;
        EXPECT_EQ(&Camaras(), &prueba);
    }
    EXPECT_EQ(&Camaras(), sistema);
}
