#pragma once
// The hangers of the garment lines (`Lineas.Numero`, 0 or empty while a garment is not hung),
// read by key with statements of their own. A hanger belongs to the garments of one ticket
// until they are delivered: several garments of a ticket may share it, another ticket's never.

#include <QSet>
#include <QVector>

#include <optional>

class TBaseDatos;

// A line of a ticket and its hanger (0 when it has none).
struct LineaPercha {
    qint64 linea = 0;
    int percha = 0;

    bool operator==(const LineaPercha&) const = default;
};

// The hangers that undelivered garments of any ticket hang on.
QSet<int> PerchasOcupadas(TBaseDatos& empresa);
// The lines of a ticket in line order.
QVector<LineaPercha> LineasConPercha(TBaseDatos& empresa, qint64 ticket);
// Every line has a hanger; false for a ticket without lines.
bool TodasColgadas(const QVector<LineaPercha>& lineas);

// A ticket other than `ticket` with an undelivered garment on hanger `percha`.
std::optional<qint64> TicketEnPercha(TBaseDatos& empresa, int percha, qint64 ticket);
// Some conveyor row of Percha.DB, in the shared database, holds that hanger.
bool PerchaDeAlgunPerchero(TBaseDatos& general, int percha);

// The check of a line of `ticket` given hanger `percha`, made inside the transaction that
// writes the line: the hanger must lie in a conveyor's range, and no other ticket's undelivered
// garment may hang on it. It holds the hanger's lock until the transaction ends, so that two
// stations giving it at the same moment are told apart. Throws EErrorBD with the reason.
void ComprobarPerchaLinea(TBaseDatos& empresa, TBaseDatos& general, int percha, qint64 ticket);
// The part of that check a garment going back on its hanger needs (a delivery taken off): no
// other ticket's undelivered garment may hang on it, under the same lock.
void ComprobarPerchaLibre(TBaseDatos& empresa, int percha, qint64 ticket);
