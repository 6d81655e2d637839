#pragma once
// The cash listing: the cash-book rows dated between two days, both included, read with a
// statement of its own whose dates are compared as dates (a range across a year end lists the
// right rows) and which moves no shared dataset, printed on the full-page layout "fr023" in the
// preview on the listings printer or on the narrow layout "frt23" at once on the ticket printer.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TBaseDatos;
class ContextoInforme;
class FuenteMemoria;

struct FilaListadoCaja {
    QDate fecha;
    QString concepto;  // as stored, all of its 50 characters
    std::optional<int> fpago;
    std::optional<double> cobros;  // empty on a payment out
    std::optional<double> pagos;   // empty on a collection
};

// The rows dated from `desde` to `hasta`, in date order and, within a day, in the order they
// were written. A `desde` after `hasta` gives none.
QList<FilaListadoCaja> LeerListadoCaja(TBaseDatos& empresa, const QDate& desde, const QDate& hasta);

struct TotalesListadoCaja {
    double cobros = 0;
    double pagos = 0;
    double saldo = 0;  // collections less payments out
    // The VAT split of the collections at the rate of the first VAT type, to the cent.
    double base = 0;
    double cuota = 0;
};
TotalesListadoCaja TotalizarListadoCaja(const QList<FilaListadoCaja>& filas,
                                        std::optional<double> tipoIva);

// The working copy the layouts print as "Tabla": Fecha, Linea (1, 2 ...), Concepto, Fpago,
// Cobros, Pagos and Saldo, the running balance after the row.
void LlenarTablaListadoCaja(const QList<FilaListadoCaja>& filas, FuenteMemoria& tabla);

// The layouts' captions, the range, today and the totals, as variables of the run.
void VariablesListadoCaja(const QDate& desde, const QDate& hasta, const TotalesListadoCaja& t,
                          ContextoInforme& contexto);

enum class SalidaListadoCaja { Visualizar = 0, Tickets = 1 };

// Reads the rows of the open company and prints them. With no row the user is told " No existen
// registros que imprimir " and nothing is printed; a failed read is shown and nothing is printed
// either. True when the listing went out.
bool ImprimirListadoCaja(const QDate& desde, const QDate& hasta, SalidaListadoCaja salida);
