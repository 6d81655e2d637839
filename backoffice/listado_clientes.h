#pragma once
// The customer listing and the address labels: the customers within the typed ranges of
// number, name, address and postcode, in the chosen order. The labels are 105 x 35 mm, two
// across and eight down, 16 to an A4 sheet; they only print on the listing printer.

#include "backoffice/consulta_listado.h"

class TBaseDatos;

// "Orden": "Código del Cliente", "Nombre", "Direccion", "C. Postal".
enum class OrdenClientes { Numero = 0, Nombre = 1, Direccion = 2, CPostal = 3 };

struct PeticionClientes {
    RangosCliente rangos;
    OrdenClientes orden = OrdenClientes::Numero;
    bool descendente = false;
    bool etiquetas = false;  // "Selección Listado": "Clientes" or "Etiquetas"
    DestinoListado salida = DestinoListado::Impresora;
};

// The query of the selection. False with a Spanish message for a bound of the wrong type.
bool SqlListadoClientes(const PeticionClientes& p, ConsultaListado* c, QString* error);

// Runs the selection and prints the listing ("Fr006", or "frt06" on the ticket printer) or the
// labels ("Fr028"). The user is told when nothing matches, when labels are sent to the ticket
// printer and when anything fails; false then.
bool ListarClientes(TBaseDatos& empresa, const PeticionClientes& p);
