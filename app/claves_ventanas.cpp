#include "app/claves_ventanas.h"

QStringList VentanasDeOtrasVentanas() {
    using namespace Ventanas;
    return {TMantAsignacionPerchas, TMantPerchero};
}

QStringList VentanasPendientes() {
    using namespace Ventanas;
    return {
        TListClientes,          TMantCliSinConsumo,    TListTicketsPenPago,
        TResumenClienteFamilia, TListPrendasAEntregar, TListVentasClientes,
    };
}
