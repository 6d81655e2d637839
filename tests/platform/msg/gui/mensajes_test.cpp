// The real message box: plain text, "Confirmación" with No as the default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/msg/gui/mensajero_qt.h"
#include "platform/msg/mensajes.h"
#include "tests/support/mensajero_guion.h"

namespace {

// Runs f while a timer inspects the box that comes up and presses one of its buttons.
template <typename F, typename G>
void ConCaja(F f, G inspeccionar) {
    MensajeroQt real;
    EstablecerMensajero(&real);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        visto = true;
        inspeccionar(caja);
    });
    f();
    EstablecerMensajero(nullptr);
    EXPECT_TRUE(visto);
}

}  // namespace

TEST(MensajeroQt, ConfirmarTieneNoPorDefectoYTextoPlano) {
    bool r = true;
    ConCaja([&] { r = Confirmar("<b>¿Borrar?</b>"); },
            [](QMessageBox* caja) {
                EXPECT_EQ(caja->windowTitle(), "Confirmación");
                EXPECT_EQ(caja->textFormat(), Qt::PlainText);
                EXPECT_EQ(caja->text(), "<b>¿Borrar?</b>");
                EXPECT_EQ(caja->defaultButton(), caja->button(QMessageBox::No));
                caja->defaultButton()->click();
            });
    EXPECT_FALSE(r);
}

TEST(MensajeroQt, ConfirmarConSi) {
    bool r = false;
    ConCaja([&] { r = Confirmar("¿Seguro?"); },
            [](QMessageBox* caja) { caja->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(r);
}

TEST(MensajeroGuion, RegistraYRespondeEnOrden) {
    MensajeroGuion g;
    g.ResponderSi();
    EXPECT_TRUE(Confirmar("uno"));
    EXPECT_FALSE(Confirmar("dos"));  // no answer left: the default, No
    Informar(" Cliente no encontrado ");
    EXPECT_EQ(g.Textos(), QStringList({"uno", "dos", " Cliente no encontrado "}));
    EXPECT_TRUE(g.Dijo("no encontrado"));
}
