#pragma once
// The cash book (Caja.DB): one row per collection (Cobros) or payment out (Pagos), written by
// the collection and payment windows through the data module's cash-book table. Every row is
// written open (Cerrado "N", no session number); the final close of a cash-register session
// stamps it later.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TBaseDatos;
class TDataSet;
class TDatos;

// The new-row rule of the cash-book table: Cerrado "N".
void tbCajaNewRecord(TDataSet& ds);

struct FormaPago {
    int tipo = 0;
    QString nombre;
};

// The payment types in key order.
QList<FormaPago> FormasPago(TBaseDatos& empresa);

struct CobroTicket {
    qint64 ticket = 0;
    // The ticket's amount paid as it stood when the pending amount was worked out.
    double entregadoVisto = 0;
    QDate fecha;
    QString concepto;
    std::optional<int> fpago;
    QString tarjeta;     // the ticket's loyalty-card number as typed
    double cobrado = 0;  // euros; 0 books nothing
};

// The collection of a ticket, which the data module's tickets table holds as its current row:
// a cash-book row (Fecha, Concepto, Fpago, Cobros) when something is booked and, on the ticket,
// the amount paid grown by it, the payment type and the card number. A stored ticket and its
// cash row are written in one transaction, so either both are written or neither; a ticket
// another station collected meanwhile is refused, since what was booked was worked from its old
// amount. A ticket still being inserted or edited gets the values and keeps its own post, and
// its cash row is written alone. A failure leaves both tables as they were and is passed on.
void GrabarCobro(TDatos& datos, const CobroTicket& c);

// A collection of an amount needs a payment type: what the user is told when the shop has none.
QString TextoSinFormasPago();

// A payment out takes an amount above 0; the text the user is told otherwise.
std::optional<QString> ErrorImportePago(std::optional<double> pagos);
// The voucher of a payment out is printed only when the company's ticket printer is on a
// parallel port ("pnLPT1" .. "pnLPT4").
bool ImprimeJustificantePago(const QString& tipoImpresora);
