#pragma once
// The garments the order files of the external conveyor carry, read by key with statements of
// their own: only the garments of store 1, the store the external conveyor serves, each with
// its article's share of a hanger.

#include <QVector>

#include "counter/fichero_automat.h"

class TBaseDatos;

// The garments of a ticket, in line order.
QVector<PrendaAutomat> PrendasTicketAutomat(TBaseDatos& empresa, qint64 ticket);
// Every garment hung on a hanger and not delivered, by ticket and line.
QVector<PrendaAutomat> PrendasColgadasAutomat(TBaseDatos& empresa);
