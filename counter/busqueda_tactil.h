#pragma once
// The ticket search of the touch screen ("Buscar Tickets"): the tickets that still have a garment
// to deliver, with their customer's phones ("telefono", "telefono2"), found by ticket number (an
// empty text lists them all, by number), by name or by mobile (by name, then number). Name and
// mobile searches ignore letter case and take every character typed ("%" and "_" included) as
// itself; the text always travels as a bound value.

#include <QString>

#include <optional>

class QObject;
class TBaseDatos;
class TDataSet;

enum class ModoBusquedaTactil { Numero = 1, Nombre = 2, Movil = 3 };

// The search dataset of a window, owned by `propietario`; closed until the first search.
TDataSet* CrearBusquedaTicketsTactil(TBaseDatos* empresa, QObject* propietario);
// Opens it on the tickets found. A number search whose text is not a whole number searches
// nothing: the answer is what the user is told, and the dataset stays as it was.
std::optional<QString> BuscarTicketsTactil(TDataSet& busqueda, ModoBusquedaTactil modo,
                                           const QString& texto);
