#pragma once
// The final ticket (TicketFinal.DB) of a ticket: one per ticket, numbered after parameter 38,
// with the ticket's total split into VAT base and VAT amount at the rate of the first VAT type.
// The ticket keeps the final ticket's number and date.

#include <QDate>
#include <QString>

#include <optional>

class TBaseDatos;
class TDatos;

struct DesgloseIva {
    double base = 0;   // the total without VAT, to the cent
    double cuota = 0;  // what the base leaves of the total, so that both add up to it
};

// The split of a total at a VAT rate in percent; none for a rate outside 0 to 100.
std::optional<DesgloseIva> DesglosarIva(double total, double tipo);
// What the user is told of such a rate.
QString TextoTipoIvaNoValido(double tipo);

// The rate (Porcentaje) of the first VAT type in key order; none without VAT types or when it
// is empty.
std::optional<double> PrimerTipoIva(TBaseDatos& empresa);

// Issues the final ticket of the stored ticket `ticket`, dated `hoy`, and returns its number:
// the first number after parameter 38 that no final ticket has (each number drawn in one
// statement), which parameter 38 then holds. The final ticket, the ticket's mark and the
// parameter are written in one transaction; a ticket that already has a final ticket (also
// one another station issued a moment ago) gets none, and the answer is none. A failure
// writes nothing and is passed on.
std::optional<qint64> EmitirTicketFinal(TDatos& datos, qint64 ticket, const QDate& hoy);

// What the user is told of a final ticket issued.
QString TextoTicketFinalCreado(qint64 numero);

// The command of the ticket window and the collection: issues it and tells the user its number,
// or why it could not be issued. Nothing is said of a ticket that already has one.
void CrearTicketFinal(TDatos& datos, qint64 ticket);
