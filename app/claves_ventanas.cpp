#include "app/claves_ventanas.h"

QStringList VentanasDeOtrasVentanas() {
    using namespace Ventanas;
    return {TMantAsignacionPerchas, TMantPerchero};
}

QStringList VentanasPendientes() {
    using namespace Ventanas;
    return {
        TEstadClientes,
        TEstadArticulos,
        TEstadVentas,
    };
}
