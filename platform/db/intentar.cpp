#include "platform/db/intentar.h"

#include "platform/db/abortar.h"
#include "platform/db/error_bd.h"
#include "platform/db/error_conversion.h"
#include "platform/msg/mensajes.h"

namespace {

// A refusal being shown takes the focus from the edit that caused it, whose focus loss tries the
// same change again: that second refusal is not shown on top of the first.
bool mostrando = false;

void Refusar(const QString& mensaje) {
    if (mostrando) return;
    mostrando = true;
    MostrarError(mensaje);
    mostrando = false;
}

}  // namespace

bool IntentarEnDataSet(const std::function<void()>& cambio) {
    try {
        cambio();
        return true;
    } catch (const EAbortar&) {
    } catch (const EErrorConversion& e) {
        Refusar(e.Mensaje());
    } catch (const EErrorBD& e) {
        Refusar(e.Mensaje());
    }
    return false;
}
