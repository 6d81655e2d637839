#pragma once
// The customers without purchases since a date: those with no ticket dated on or after it.
// The result can be printed ("Fr020") and saved as delimited text ("|" between fields, each in
// double quotes) for a mailing.

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TBaseDatos;

struct ClienteSinConsumo {
    int cliente = 0;
    QString nombre;
    QString direccion;
    QString poblacion;
    QString provincia;
    QString cp;  // the postcode as a number's text, empty when there is none
};

// In customer number order. `avance` gets (done, total) while the rows are read. Throws the
// data layer's error.
QList<ClienteSinConsumo> BuscarClientesSinConsumo(TBaseDatos& empresa, const QDate& desde,
                                                  const std::function<void(int, int)>& avance);

// The text file: a line of column titles, then one line per customer. False with the reason.
bool ExportarClientesSinConsumo(const QString& ruta, const QList<ClienteSinConsumo>& clientes,
                                QString* error);

// Shows "Fr020" in the preview on the listing printer; false when it could not (the user was
// told).
bool ImprimirClientesSinConsumo(const QList<ClienteSinConsumo>& clientes);
