#pragma once
// The customer's pending tickets ("Buscar T. Pendientes"): each ticket of the customer that has
// a garment not yet delivered or is not fully paid, once, in ticket order. Fully paid is the rule
// the collection uses: the total and the amount paid the same to the cent (to the peseta in the
// pesetas era). A ticket without lines is no pending ticket.

#include <QDate>
#include <QString>
#include <QVector>

#include "counter/importes_ticket.h"

class TBaseDatos;

struct AlbaranPendiente {
    qint64 ticket = 0;
    qint64 cliente = 0;
    QString nombre;
    QDate fecha;

    bool operator==(const AlbaranPendiente&) const = default;
};

QVector<AlbaranPendiente> AlbaranesPendientes(TBaseDatos& empresa, qint64 cliente,
                                              const MonedaTicket& moneda);
