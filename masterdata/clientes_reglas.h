#pragma once
// The rules of the customer windows: the number a new customer gets, the renumbering when a new
// customer is saved under a number already taken, the search as the user types, the monthly
// ticket totals and the consumption list of the editor. They work on the company database and
// on the datasets the windows hand them; none of them shows anything.

#include <QImage>
#include <QString>

#include <optional>

#include "masterdata/importes_mensuales.h"

class AlmacenParametros;
class TBaseDatos;
class TConsulta;
class TDataSet;
class TTabla;

// The number of a new customer. With `parametro3` (parameter kBuscarHuecosClientes) exactly "N"
// the last number plus one (1 on an empty table); otherwise (empty, "S", anything else) the
// smallest positive number no customer has. One query each; the customers table's datasets are
// not moved.
int NumeroClienteNuevo(TBaseDatos& empresa, const QString& parametro3);
// The same, with parameter 3 read from the company's parameters.
int NumeroClienteNuevo(TBaseDatos& empresa, AlmacenParametros& parametros);

// The smallest number from `desde` upward that no customer has.
int PrimerNumeroClienteLibre(TBaseDatos& empresa, int desde);

// Before a new customer is posted: when another customer already has the typed number (another
// station may have taken it meanwhile, or the user typed a used one), the row takes the first
// free number above it. A row in edit, or one without a number or numbered 0 (which the post
// refuses), is left alone. Returns the number the row has afterwards (0 when it has none).
int RenumerarClienteNuevo(TDataSet& clientes);

struct GrabacionCliente {
    int numeroTecleado = 0;  // the number the row had before the renumbering
    int numero = 0;          // the number it was saved under
    // Set when the new customer's picture could not be written: the row is saved without it.
    QString errorImagen;
};

// Saving from the customer editor: renumbers a new row (above), posts it, and then writes the
// picture taken for the new customer (`imagenNueva`, null when there is none) under its final
// number, which is then its own, and names it in `Imagen`. A failed post (a number 0, a key
// taken after all, any engine error) throws as Post does, with the row still in edit and no
// picture written.
GrabacionCliente GrabarCliente(TDataSet& clientes, const QImage& imagenNueva = {});

// The customer search (`sqlCli`, a cursor of the search's own over the customers): every column
// of the customers, in number order; with a text, only the customers whose name, telephone,
// mobile or address holds it, ignoring case and accents ("garcia" finds "García" and "GARCIA";
// TTabla::SetBusqueda). Opens the cursor the first time; true when it found at least one
// customer ("Modificar" is enabled then).
bool AbrirBusquedaClientes(TTabla& sqlCli, const QString& texto);
// The customer chosen in the search: the number of the current row, none on an empty result
// (Enter on an empty result chooses nobody).
std::optional<int> ClienteElegido(TDataSet& sqlCli);

// The monthly ticket totals of a customer: each of its tickets adds its total into the month of
// its date, whatever the year; a ticket without a date adds nothing.
ImportesMensuales ImportesCliente(TBaseDatos& empresa, int numero);

// The consumption list (`sqlConsumos`): per article reference and description, the summed
// quantity and amount of the lines of the customer's tickets, ordered by reference and
// description; empty for a new customer (no number). Opens the query and returns the sum of
// its amounts, for TextoSumaConsumos.
double AbrirConsumos(TConsulta& sqlConsumos, std::optional<int> cliente);
// "SUMA TOTAL : " and the sum grouped, with two decimals, in at least seven columns.
QString TextoSumaConsumos(double suma);
