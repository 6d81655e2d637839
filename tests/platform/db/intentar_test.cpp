#include <gtest/gtest.h>

#include "platform/db/error_conversion.h"
#include "platform/db/intentar.h"
#include "platform/msg/mensajes.h"

namespace {

// A message box takes the focus from the edit that was refused; its focus loss writes the same
// text again while the box is still up.
class CajaQueQuitaElFoco final : public Mensajero {
public:
    Boton Mostrar(const Mensaje& m) override {
        textos << m.texto;
        IntentarEnDataSet([] { throw EErrorConversion(QStringLiteral("«x» no vale")); });
        return m.defecto;
    }
    QStringList textos;
};

}  // namespace

TEST(IntentarEnDataSet, UnRechazoSeMuestraUnaVezAunqueLaCajaProvoqueOtro) {
    CajaQueQuitaElFoco caja;
    EstablecerMensajero(&caja);
    EXPECT_FALSE(IntentarEnDataSet([] { throw EErrorConversion(QStringLiteral("«x» no vale")); }));
    EXPECT_FALSE(IntentarEnDataSet([] { throw EErrorConversion(QStringLiteral("«y» no vale")); }));
    EstablecerMensajero(nullptr);
    EXPECT_EQ(caja.textos, QStringList({"«x» no vale", "«y» no vale"}));
}
