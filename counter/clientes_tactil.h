#pragma once
// The customer search of the touch sale, run as the search text changes: the customers whose
// name, address or mobile holds the text, ordered by name, through the table's typed-text
// search (letter case and accents do not count, and every character typed, "%" and "_"
// included, stands for itself).

#include <QString>

class QObject;
class TBaseDatos;
class TDataSet;

// The search dataset of a window, owned by `propietario`; closed until the first search.
TDataSet* CrearBusquedaClientesTactil(TBaseDatos* empresa, QObject* propietario);
// Opens it on the customers that hold `texto`; an empty text leaves it as it was. True when it
// found at least one.
bool BuscarClientesTactil(TDataSet& busqueda, const QString& texto);
