#pragma once
// The customer's text-message alert once a ticket's garments are hung: a pending alert row is
// queued when parameter 8 "Tipo envio de alertas" is not 0, the ticket has lines and every one
// has a hanger, the customer has a mobile number, parameter 11 gives a message text, and the
// ticket has no alert yet (one alert per ticket). With parameter 8 at 1 it is sent at once;
// otherwise it waits for the sending of the pending alerts when the program ends.

#include <QtGlobal>

class EmisorAlertas;
class TDatos;

enum class AlertaColgado {
    Ninguna,    // nothing was queued
    Pendiente,  // queued, to be sent later (or the gateway could not be reached)
    Enviada,
    NoEnviada,  // queued and refused by the gateway: it stays pending with the reason
};

// Reads the ticket, its lines and its customer by key; the row is appended through the data
// module's alert table, which stands on it afterwards. A gateway that gives no answer throws,
// and the row stays pending.
AlertaColgado AlertaTrasColgar(TDatos& datos, qint64 ticket, bool todasColgadas,
                               EmisorAlertas& emisor);
