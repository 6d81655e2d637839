#pragma once
// The tickets with an amount still to pay: those whose total and what was paid differ by more
// than ten cents, within an optional range of ticket dates and the customer ranges, in two
// chosen keys.

#include <QDate>

#include "backoffice/consulta_listado.h"

class TBaseDatos;

// The keys of "Orden" and of "Tipo de orden", each in the order of its items.
enum class ClavePendientes { Fecha, Ticket, Cliente, Nombre, Direccion, CPostal };
// "Orden": "Fecha", "Albarán", "Código del Cliente", "Nombre", "Direccion", "C. Postal".
ClavePendientes PrimeraClavePendientes(int item);
// "Tipo de orden": "Albarán", "Fecha", "Código del Cliente", "Nombre", "Direccion", "C. Postal".
ClavePendientes SegundaClavePendientes(int item);

struct PeticionPendientes {
    QDate desde;  // invalid: no lower end
    QDate hasta;  // invalid: no upper end
    RangosCliente rangos;
    ClavePendientes primera = ClavePendientes::Fecha;
    ClavePendientes segunda = ClavePendientes::Ticket;
    bool descendente = false;
    DestinoListado salida = DestinoListado::Impresora;
};

bool SqlListadoPendientes(const PeticionPendientes& p, ConsultaListado* c, QString* error);

// Prints "Fr009" (or "frt09" on the ticket printer). The user is told when nothing matches and
// when anything fails; false then.
bool ListarPendientes(TBaseDatos& empresa, const PeticionPendientes& p);
