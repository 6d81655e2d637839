#pragma once
// "Listado de Ventas": the quantities and amounts sold per customer and article, within the
// optional ranges of customer number, article reference and line date. Its title states the
// ranges chosen.

#include <QDate>

#include "backoffice/consulta_listado.h"

class TBaseDatos;

struct PeticionVentas {
    RangoTexto cliente;      // customer numbers
    RangoTexto nombre;       // the names shown beside them, for the title
    RangoTexto articulo;     // article references
    RangoTexto descripcion;  // the articles' names shown beside them, for the title
    QDate desde;             // invalid: no lower end
    QDate hasta;
};

// The layout of the listing: the colour listing already goes by "fr001".
inline constexpr char kInformeVentas[] = "fr001_ventas";

bool SqlListadoVentas(const PeticionVentas& p, ConsultaListado* c, QString* error);
// "CLIENTE entre 1 y 9. FECHA >= 01/03/2013. " ... for the ranges given.
QString TituloVentas(const PeticionVentas& p);

// Shows the listing in the preview on the listing printer. The user is told when nothing
// matches and when anything fails; false then.
bool ListarVentas(TBaseDatos& empresa, const PeticionVentas& p);
