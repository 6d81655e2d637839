#pragma once
// The seven code tables of the shop (colours, sellers, remarks, payment types, VAT types,
// stores and products, the article families) as descriptions for the list and editor windows.

#include <QList>

#include <functional>

#include "masterdata/descripcion_maestro.h"

// Where each description finds its dataset: the data module's tbColor, tbVendedor, tbObserva,
// tbTipoPago, tbTipoIva, tbAlmacen and tbProductos. An empty getter leaves its list unopened.
struct TablasMaestros {
    std::function<TTabla*()> colores;
    std::function<TTabla*()> vendedores;
    std::function<TTabla*()> observaciones;
    std::function<TTabla*()> formasPago;
    std::function<TTabla*()> tiposIva;
    std::function<TTabla*()> almacenes;
    std::function<TTabla*()> productos;
};

// In the order of the master-data menu: TGridColores, TGridVendedor, TGridObserva,
// TGridTipoPago, TGridTipoIva, TGridAlmacen, TGridProductos.
QList<DescripcionMaestro> MaestrosTienda(const TablasMaestros& tablas);

// The payment classes of the drop-down list of payment types, as stored in `ClasePago`.
QList<OpcionMaestro> OpcionesClasePago();
