#include "app/claves_ventanas.h"

QStringList VentanasDeOtrasVentanas() {
    using namespace Ventanas;
    return {TMantAsignacionPerchas, TMantPerchero};
}

QStringList VentanasPendientes() {
    using namespace Ventanas;
    return {
        TTactilBuscar,
        TMantTicketsCliente,
        TEstadClientes,
        TEstadArticulos,
        TEstadVentas,
        TMantTicketsEmitidos,
        TListCaja,
        TFormSql,
        MenuColores1,
        MenuVend,
        MenuObs,
        MenuTipoPago,
        MenuTipoIva,
        MenuArti,
        mInventario,
        MenuPrendasPtes,
        mListArqueo,
        MenuOfertas,
        MenuTicketsEmitidos,
        N7Ventasporformadepago1,
        N8Relacinporresguardo1,
        mRelPrendasEntregadas,
        mRelPrendasPercha,
        mAcumTickets,
        mTicketsEmitidos,
        menuest2,
    };
}
