#pragma once
// The sending of the alerts still pending, shared by the alert list and the program's close.
// The walk goes over the pending tickets as they were when it started, finding each row again
// by its key among all the rows of the alert table (whatever filter or position a window left
// on it): a row sent leaves the pending ones and one that cannot be sent stays, and neither
// stops the walk or is sent twice; a row another station sent meanwhile is passed over.

#include <QDeadlineTimer>
#include <QString>
#include <QVariantList>

class EmisorAlertas;
class TBaseDatos;
class TDataSet;

struct EnvioAlertas {
    int enviadas = 0;
    // Rows not sent: a number that is no mobile, a refusal of the gateway, a refused post.
    int fallidas = 0;
    // Why the walk stopped before its end, for the user: the gateway gives no answer or its
    // settings cannot be used, which would stop every row after it the same way, or the time
    // ran out. Empty when it went to the end.
    QString interrupcion;

    bool HuboFallos() const { return fallidas > 0 || !interrupcion.isEmpty(); }
};

// The tickets of the open company's pending alerts, in ticket order, read apart from any
// dataset.
QVariantList TicketsAlertasPendientes(TBaseDatos& empresa);

// Sends the alerts of `tickets` still pending in `alertas` (the data module's tbAlertas) through
// `emisor`, each held to `limite`; once `limite` has passed, the rest stays pending.
EnvioAlertas EnviarAlertasDeTickets(TDataSet& alertas, const QVariantList& tickets,
                                    EmisorAlertas& emisor, QDeadlineTimer limite);
