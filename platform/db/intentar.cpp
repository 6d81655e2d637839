#include "platform/db/intentar.h"

#include "platform/db/abortar.h"
#include "platform/db/error_bd.h"
#include "platform/db/error_conversion.h"
#include "platform/msg/mensajes.h"

bool IntentarEnDataSet(const std::function<void()>& cambio) {
    try {
        cambio();
        return true;
    } catch (const EAbortar&) {
    } catch (const EErrorConversion& e) {
        MostrarError(e.Mensaje());
    } catch (const EErrorBD& e) {
        MostrarError(e.Mensaje());
    }
    return false;
}
