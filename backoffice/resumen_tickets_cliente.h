#pragma once
// "Resumen Tickets Cliente": one customer's garment lines of the tickets dated in a range, with
// the store of each article, and the quantities and amounts summed per store; valued or not.

#include <QDate>

class TBaseDatos;

struct PeticionResumen {
    int cliente = 0;
    QString nombre;  // shown in the heading
    QDate desde;
    QDate hasta;
    bool valorado = true;  // "Resumen Valorado": the amounts are shown
    bool tickets = false;  // printed at once on the ticket printer instead of the preview
};

// Runs "fr021". The user is told " No existen registro que imprimir " when the customer has no
// line in the range and when anything fails; false then.
bool ImprimirResumenCliente(TBaseDatos& empresa, const PeticionResumen& p);
