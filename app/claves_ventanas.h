#pragma once
// The names the main window opens its windows and commands by, and under which the parts
// register them in the window catalogue: list windows (shown inside the main window) and modal
// windows by their class name, listings by the name of their menu item. The names no part
// registers yet are those of VentanasPendientes: the main window opens its "not available yet"
// stand-in for them.

#include <QStringList>

namespace Ventanas {

// List windows.
inline constexpr char TGridColores[] = "TGridColores";
inline constexpr char TGridVendedor[] = "TGridVendedor";
inline constexpr char TGridObserva[] = "TGridObserva";
inline constexpr char TGridTipoPago[] = "TGridTipoPago";
inline constexpr char TGridTipoIva[] = "TGridTipoIva";
inline constexpr char TGridClientes[] = "TGridClientes";
inline constexpr char TGridArt[] = "TGridArt";
inline constexpr char TGridEmpresa[] = "TGridEmpresa";
inline constexpr char TGridUsuarios[] = "TGridUsuarios";
inline constexpr char TGridAlmacen[] = "TGridAlmacen";
inline constexpr char TGridAlertas[] = "TGridAlertas";
inline constexpr char TGridProductos[] = "TGridProductos";
inline constexpr char TTactilBuscar[] = "TTactilBuscar";

// Modal windows.
inline constexpr char TListClientes[] = "TListClientes";
inline constexpr char TMantCliSinConsumo[] = "TMantCliSinConsumo";
inline constexpr char TGridTickets[] = "TGridTickets";
inline constexpr char TFormAperturaArqueo[] = "TFormAperturaArqueo";
inline constexpr char TFormCierreArqueo[] = "TFormCierreArqueo";
inline constexpr char TListTicketsPenPago[] = "TListTicketsPenPago";
inline constexpr char THistCierres[] = "THistCierres";
inline constexpr char TResumenClienteFamilia[] = "TResumenClienteFamilia";
inline constexpr char TListPrendasAEntregar[] = "TListPrendasAEntregar";
inline constexpr char TFormCargas[] = "TFormCargas";
inline constexpr char TListVentasClientes[] = "TListVentasClientes";
inline constexpr char TFormFacturar[] = "TFormFacturar";
inline constexpr char TFormRepetir[] = "TFormRepetir";
inline constexpr char TMantTicketsCliente[] = "TMantTicketsCliente";
inline constexpr char TEstadClientes[] = "TEstadClientes";
inline constexpr char TEstadArticulos[] = "TEstadArticulos";
inline constexpr char TEstadVentas[] = "TEstadVentas";
inline constexpr char TMantEnvioDatos[] = "TMantEnvioDatos";
inline constexpr char TMantCentral[] = "TMantCentral";
inline constexpr char TMantTicketsEmitidos[] = "TMantTicketsEmitidos";
inline constexpr char TListCaja[] = "TListCaja";
inline constexpr char TParametros[] = "TParametros";
inline constexpr char TActualizar[] = "TActualizar";
inline constexpr char TCopiaSeguridad[] = "TCopiaSeguridad";
inline constexpr char TFormBorradoDatos[] = "TFormBorradoDatos";
inline constexpr char TFormSql[] = "TFormSql";
inline constexpr char TFormEnvioBattista[] = "TFormEnvioBattista";
// The hanger windows of the ticket window: the assignment answers whether every line of the
// ticket has a hanger.
inline constexpr char TMantAsignacionPerchas[] = "TMantAsignacionPerchas";
inline constexpr char TMantPerchero[] = "TMantPerchero";
inline constexpr char TAcercaForm[] = "TAcercaForm";
inline constexpr char TMantVersiones[] = "TMantVersiones";

// Listings, by their menu item.
inline constexpr char MenuColores1[] = "MenuColores1";
inline constexpr char MenuVend[] = "MenuVend";
inline constexpr char MenuObs[] = "MenuObs";
inline constexpr char MenuTipoPago[] = "MenuTipoPago";
inline constexpr char MenuTipoIva[] = "MenuTipoIva";
inline constexpr char MenuArti[] = "MenuArti";
inline constexpr char mInventario[] = "mInventario";
inline constexpr char MenuPrendasPtes[] = "MenuPrendasPtes";
inline constexpr char mListArqueo[] = "mListArqueo";
inline constexpr char MenuOfertas[] = "MenuOfertas";
inline constexpr char MenuTicketsEmitidos[] = "MenuTicketsEmitidos";
inline constexpr char N7Ventasporformadepago1[] = "N7Ventasporformadepago1";
inline constexpr char N8Relacinporresguardo1[] = "N8Relacinporresguardo1";
inline constexpr char mEnvioPteEntrega[] = "mEnvioPteEntrega";
inline constexpr char mRelPrendasEntregadas[] = "mRelPrendasEntregadas";
inline constexpr char mRelPrendasPercha[] = "mRelPrendasPercha";
inline constexpr char mAcumTickets[] = "mAcumTickets";
inline constexpr char mTicketsEmitidos[] = "mTicketsEmitidos";
inline constexpr char menuest2[] = "menuest2";

}  // namespace Ventanas

// The names that other windows open through the catalogue, not the main window's commands.
QStringList VentanasDeOtrasVentanas();

// The names whose part of the program is not built yet, so that nobody registers them. A part
// that registers one takes it off this list.
QStringList VentanasPendientes();
