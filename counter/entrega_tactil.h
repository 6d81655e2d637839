#pragma once
// The touch delivery of a ticket's garments: a garment is delivered when its line has a
// delivery date (`Entregado`); giving that date or taking it off again is all the delivery does.
// Lines are found by key and written by statement, each command in one transaction, so none of
// the ticket window's line rules run and a failure leaves every line as it was.
//
// With the external conveyor link on (parameter 35 "S") a delivered garment of store 1 was handed
// out by that conveyor: its date is never taken off, as at the delivery desk. The garments of
// store 1 a command dates are handed back for that conveyor's order.

#include <QDate>
#include <QString>
#include <QVector>

#include "counter/fichero_automat.h"

class TBaseDatos;

enum class ResultadoEntrega {
    Hecho,
    NadaQueHacer,  // the lines were already as asked (another station may have done it)
    Bloqueado,     // the conveyor link keeps a delivered garment of store 1 as it is
};

// The refusal the user is told, as it stands (not translated).
QString TextoAnulacionColgado();

// Every undelivered line of `ticket` gets `fecha`; delivered lines keep their own date.
// `almacenUno`, when given, receives the garments of store 1 this call dated (occupation 100).
ResultadoEntrega EntregarPrendasTicket(TBaseDatos& empresa, qint64 ticket, const QDate& fecha,
                                       QVector<PrendaAutomat>* almacenUno = nullptr);
// Every line of `ticket` loses its date; refused as a whole, nothing changed, when the conveyor
// link keeps one of them, or (EErrorBD) when another ticket's garment now hangs on the hanger
// one of them goes back on.
ResultadoEntrega RecuperarPrendasTicket(TBaseDatos& empresa, qint64 ticket);

// The line of key `linea`, only while it is undelivered.
ResultadoEntrega EntregarPrenda(TBaseDatos& empresa, qint64 linea, const QDate& fecha,
                                QVector<PrendaAutomat>* almacenUno = nullptr);
// The line of key `linea` loses its date unless the conveyor link keeps it, or its hanger is
// taken (EErrorBD).
ResultadoEntrega RecuperarPrenda(TBaseDatos& empresa, qint64 linea);
