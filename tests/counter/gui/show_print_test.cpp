#include <gtest/gtest.h>

#include <QLabel>

#include "counter/gui/show_print.h"
#include "counter/impresora_ticket.h"
#include "platform/rawprint/sumidero_raw.h"
#include "tests/support/entorno_prueba.h"

namespace {

// A missing label gives a text with its name, so the comparison fails readably and no null pointer
// is used.
QString Texto(const QWidget& w, const char* nombre) {
    const auto* l = w.findChild<QLabel*>(nombre);
    return l ? l->text() : QString("(falta %1)").arg(nombre);
}

class ShowPrintTest : public EntornoPrueba {
  protected:
    void SetUp() override {
        EntornoPrueba::SetUp();
        imp_.EstablecerAviso(&aviso_);
        auto t = imp_.IniciarTicketRaw(CabeceraEmpresa{}, "pnLPT1");
        ASSERT_TRUE(t && t->Cerrar());
        sumidero_.alEscribir = [this] { visibleAlEscribir_ = aviso_.isVisible(); };
    }
    TShowPrint aviso_;
    SumideroRaw sumidero_;
    // Built from the sink's factory, so the sink must be declared above it.
    ImpresoraTicket imp_{PuertosEstacion{}, sumidero_.Fabrica()};
    bool visibleAlEscribir_ = false;
};

}  // namespace

TEST_F(ShowPrintTest, ElAvisoDiceQueSeEstaImprimiendo) {
    EXPECT_FALSE(aviso_.isVisible());
    EXPECT_EQ(aviso_.size(), QSize(435, 90));
    EXPECT_TRUE(aviso_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(aviso_.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Texto(aviso_, "lbTitulo"), "Imprimiendo. Por favor espere...");
    EXPECT_EQ(Texto(aviso_, "lbNota1"), "Si el ordenador no responde, comprube que la impresora");
    EXPECT_EQ(Texto(aviso_, "lbNota2"), "no esté apagada o fuera de linea.");
}

TEST_F(ShowPrintTest, SeVeMientrasSaleElTicketYSeVaAlAcabar) {
    ASSERT_TRUE(imp_.EnviarImpresoraRaw("pnLPT1"));
    EXPECT_TRUE(visibleAlEscribir_);
    EXPECT_FALSE(aviso_.isVisible());
    EXPECT_EQ(msg_->Cuantos(), 0);
}

TEST_F(ShowPrintTest, UnaImpresoraApagadaNoDejaElAvisoPuesto) {
    for (auto fallo : {SumideroRaw::Fallo::AlAbrir, SumideroRaw::Fallo::Espera}) {
        // Cleared on each round, so the count of one belongs to this failure alone.
        msg_->Limpiar();
        sumidero_.FallarEn(fallo, 3);
        EXPECT_FALSE(imp_.EnviarImpresoraRaw("pnLPT1"));
        EXPECT_FALSE(aviso_.isVisible());
        EXPECT_EQ(sumidero_.Abiertos(), 0);
        ASSERT_EQ(msg_->Cuantos(), 1);
        EXPECT_TRUE(msg_->UltimoTexto().startsWith("No se ha podido imprimir el ticket en LPT1"));
    }
}
