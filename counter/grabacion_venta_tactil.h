#pragma once
// Storing a finished touch sale as a new ticket: its number, the header, the garment lines, the
// cash-book row of what was handed over with the ticket's amount paid, and the final ticket when
// the sale asked for one. Everything of the company is written in one transaction, so a failure
// half-way leaves nothing of the sale (the ticket number goes back too while no later one was
// drawn); the print and the messages come after it, from the caller.
//
// The two touch entries store their lines differently:
//  - the touch search window keeps the sale's lines as they are: one line per list line, with
//    the tag the sale drew, its total, the article's store and the ticket's series, and none of
//    the ticket window's line rules;
//  - the ticket window posts them through the data module's lines table, so its line rules give
//    each garment its tag, series and store, count the promotion, split a quantity into single
//    garments and keep the ticket's total.
// Either way the ticket takes the sale's delivery date and discount.

#include <QDate>

#include <optional>

#include "counter/venta_tactil.h"

class TDatos;

enum class LineasVentaTactil {
    ComoLaVenta,     // the touch search window
    ReglasDelTicket  // the ticket window's "&Nuevo Tactil"
};

struct TicketTactilGrabado {
    qint64 ticket = 0;
    double total = 0;                   // the ticket's total as stored
    double cobrado = 0;                 // what the cash book got; 0 without a row
    std::optional<qint64> ticketFinal;  // the final ticket's number, when one was issued
};

// Stores `venta` (finished: it has a customer, a seller and lines) as a ticket dated `hoy`.
// Afterwards the data module's tickets table stands on the new ticket. A failure is passed on,
// with nothing stored.
TicketTactilGrabado GrabarVentaTactil(TDatos& datos, const VentaTactil& venta,
                                      LineasVentaTactil lineas, const QDate& hoy);
