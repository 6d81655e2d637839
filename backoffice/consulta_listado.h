#pragma once
// What the range listings share: the SQL of a listing built line by line with its bound values,
// the customer ranges of their criteria, the output they print on, and how a failure reaches
// the user ("ERROR. " and the cause).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "platform/report/condicion_rango.h"

class ContextoInforme;
class FuenteInforme;
class TBaseDatos;
class TConsulta;

struct ConsultaListado {
    QStringList sql;
    QVariantMap parametros;  // ":name" -> typed value
    bool hayWhere = false;

    QString Texto() const { return sql.join(QLatin1Char('\n')); }
};

// A range as typed: either end may be empty.
struct RangoTexto {
    QString desde;
    QString hasta;
};

// The customer ranges of the listings' criteria.
struct RangosCliente {
    RangoTexto numero;
    RangoTexto nombre;
    RangoTexto direccion;
    RangoTexto cpostal;
};

// " Realizar listado en ... ": the listing printer at once, the preview, or the ticket printer.
enum class DestinoListado { Impresora = 0, Pantalla = 1, Tickets = 2 };

// Adds the range conditions of the four customer ranges on the given columns (number, name,
// address, postcode, as written in the query). False with a Spanish message for a bound that is
// not of its column's type.
bool CondicionesCliente(const RangosCliente& rangos, const QStringList& columnas,
                        ConsultaListado& c, QString* error);

// "ORDER BY a, b" with " DESC" on every key when descending. The keys come from the caller's
// fixed lists, never from what was typed.
QString OrdenListado(const QStringList& claves, bool descendente);

// The heading texts every listing layout shows: "FECHA", "HOJA Nº", the title and today.
void VariablesListado(ContextoInforme& c, const QString& titulo);
// Runs the listing layout on the listing printer (at once or in the preview), or its narrow
// layout at once on the ticket printer.
bool EjecutarListado(const QString& normal, const QString& tickets, const ContextoInforme& c,
                     DestinoListado salida);

// What the customer pickers fill in: the customer's number, name, address and postcode as
// shown; empty when there is no such customer.
QStringList DatosCliente(TBaseDatos& empresa, int numero);
// The smallest customer number; nothing when there are no customers.
std::optional<int> PrimerCliente(TBaseDatos& empresa);
// The name of the article of that reference; empty when there is none.
QString NombreArticulo(TBaseDatos& empresa, const QString& referencia);

// A date box that may be left empty: true with an invalid date for the empty text, true with
// the date for "dd/mm/yyyy", false with a Spanish message for anything else.
bool LeerFechaOpcional(const QString& texto, QDate* fecha, QString* error);

// Puts the text and the bound values in the query and opens it.
void AbrirListado(TConsulta& q, const ConsultaListado& c);

// Prints the rows of `filas` as the source `fuente`, with the open company as "Empresa", the
// heading texts of VariablesListado and the caller's variables (name, text).
bool ImprimirFilas(FuenteInforme& filas, const QString& fuente, const QString& titulo,
                   const QList<QPair<QString, QString>>& variables, const QString& normal,
                   const QString& tickets, DestinoListado salida);

// Opens the listing's query; true only when it has rows. The user is told " La consulta
// realizada no contiene ningún dato " when it has none, and the error when it fails.
bool AbrirConDatos(TConsulta& q, const ConsultaListado& c);
// The same for a query still to be built: false, with the user told its message, when
// `construir` refuses the criteria.
using ConstruirListado = std::function<bool(ConsultaListado*, QString*)>;
bool AbrirConDatos(TConsulta& q, const ConstruirListado& construir);

// "ERROR. ", a line break, " Causa del Error : " and the cause.
QString MensajeErrorListado(const QString& causa);
// Runs `paso`; any failure is shown as MensajeErrorListado and answers false.
bool IntentarListado(const std::function<void()>& paso);
// The same for a step that answers whether it printed.
bool IntentarImpresion(const std::function<bool()>& paso);
