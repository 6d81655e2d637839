#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rawprint/canal_dispositivo.h"
#include "platform/rawprint/fabrica_canal.h"

namespace {

const QByteArray kCajon("\x1Bp\x00\x1Bp", 5);

class CanalDispositivoTest : public ::testing::Test {
  protected:
    QString Fifo() {
        const QString r = dir_.path() + "/lp0";
        EXPECT_EQ(::mkfifo(r.toLocal8Bit().constData(), 0600), 0);
        return r;
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(CanalDispositivoTest, EscribeLosBytesTalCual) {
    const QString ruta = dir_.path() + "/lp0";
    QFile(ruta).open(QIODevice::WriteOnly);
    auto c = CrearCanalSistema(TipoCanal::Paralelo, ruta);
    ASSERT_TRUE(c->Abrir("Ticket")) << c->Error().toStdString();
    EXPECT_TRUE(c->Escribir(kCajon));
    EXPECT_TRUE(c->Cerrar());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kCajon);
}

TEST_F(CanalDispositivoTest, UnDispositivoQueNoExisteLoDice) {
    CanalDispositivo c(dir_.path() + "/no/lp9");
    EXPECT_FALSE(c.Abrir("Ticket"));
    EXPECT_TRUE(c.Error().startsWith("No se puede abrir " + dir_.path() + "/no/lp9: "));
    EXPECT_FALSE(c.Escribir(kCajon));
    EXPECT_TRUE(c.Cerrar());
}

TEST_F(CanalDispositivoTest, SinNadieAlOtroLadoNoSeQuedaEsperando) {
    // A FIFO nobody reads stands for an unplugged printer: the open fails at once.
    CanalDispositivo c(Fifo());
    EXPECT_FALSE(c.Abrir("Ticket"));
    EXPECT_TRUE(c.Error().startsWith("No se puede abrir"));
}

TEST_F(CanalDispositivoTest, UnaImpresoraQueNoTomaDatosAgotaLaEspera) {
    // A reader that never reads stands for a printer that is off line: the pipe fills up.
    const QString ruta = Fifo();
    const int lector = ::open(ruta.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lector, 0);
    CanalDispositivo c(ruta, 200);
    ASSERT_TRUE(c.Abrir("Ticket"));
    const QByteArray mucho(1 << 20, 'x');
    EXPECT_FALSE(c.Escribir(mucho));
    EXPECT_EQ(c.Error(), ruta + ": la impresora no responde (tiempo de espera agotado)");
    EXPECT_TRUE(c.Cerrar());
    // The port is free again: the reader sees the writer gone once the pipe is drained.
    char buf[65536];
    while (::read(lector, buf, sizeof buf) > 0) {
    }
    EXPECT_EQ(::read(lector, buf, sizeof buf), 0);
    ::close(lector);
}
