#pragma once
// What the statistics charts draw: one customer's sales day by day, and the sales per article
// and per customer between two dates. Each reads the company database with a query of its own
// whose customer and dates are bound values; database errors reach the caller as EErrorBD.
// Amounts are euros rounded to the cent.

#include <QDate>
#include <QList>
#include <QString>

class TBaseDatos;

// One day of a customer's area chart: the total of every ticket dated that day.
struct PuntoVentas {
    QDate fecha;
    double total = 0;
    bool operator==(const PuntoVentas&) const = default;
};

// One slice of a pie: what its label says and the sum it stands for.
struct PorcionVentas {
    QString etiqueta;
    double valor = 0;
    bool operator==(const PorcionVentas&) const = default;
};

// The two pies of the article window, slice by slice in the order of article and description.
struct VentasArticulos {
    QList<PorcionVentas> cantidades;
    QList<PorcionVentas> importes;
};

// The customer's tickets summed per date, in date order. Tickets without a date have no place on
// the chart and are left out.
QList<PuntoVentas> VentasClientePorFecha(TBaseDatos& empresa, qint64 cliente);

// The garment lines dated from `desde` to `hasta`, both included, summed per article and
// description (the label). A pie shows only what is above zero: a sum that is nothing or less
// (returns outweighing sales) has no slice.
VentasArticulos VentasArticulosEntre(TBaseDatos& empresa, const QDate& desde, const QDate& hasta);

// The tickets dated from `desde` to `hasta`, both included, summed per customer; the label is
// the customer's number. Only sums above zero get a slice.
QList<PorcionVentas> VentasClientesEntre(TBaseDatos& empresa, const QDate& desde,
                                         const QDate& hasta);

// The marks of an amount axis from `minimo` to `maximo` (zero always within): whole steps of
// 1, 2 or 5 times a power of ten, at most `pasos` of them and never under a cent, from the mark
// at or below the lowest value to the one at or above the highest. With nothing to show the
// axis still runs from 0 to 1.
QList<double> MarcasEje(double minimo, double maximo, int pasos = 5);
