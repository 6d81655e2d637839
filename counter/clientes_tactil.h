#pragma once
// The customer search of the touch sale, run as the search text changes: the customers whose
// name, address or mobile holds the text, ordered by name, with the columns the sale's grid
// shows ("numero", "nombre", "dni", "direccion", "telefono", "telefono2", "poblacion", "vip").
// Letter case does not count, and every character typed ("%" and "_" included) stands for
// itself; the text travels as a bound value.

#include <QString>

class QObject;
class TBaseDatos;
class TDataSet;

// The search dataset of a window, owned by `propietario`; closed until the first search.
TDataSet* CrearBusquedaClientesTactil(TBaseDatos* empresa, QObject* propietario);
// Opens it on the customers that hold `texto`; an empty text leaves it as it was. True when it
// found at least one.
bool BuscarClientesTactil(TDataSet& busqueda, const QString& texto);

// The condition that `columna` (SQL) holds the text bound, in lower case, to the parameter
// `parametro`, whatever the letter case of either and with every character standing for itself.
QString CondicionContieneTactil(TBaseDatos& b, const QString& columna, const QString& parametro);
