#pragma once
// The order file "AUTOMAT.IN" of the external conveyor system: one fixed-width line of 79
// characters per garment, ended by CR LF, in Windows-1252:
//   1-7 ticket, 8-20 blanks, 21-22 lines in the file, 23-24 this line's number from 1,
//   25-31 the line's key, 32-44 blanks, 45-74 description, 75-77 occupation, 78 "S",
//   79 the order: "R" the garments go into the conveyor, "M" they are handed out.
// Numbers are right-aligned and filled with "0", the description left-aligned and filled with
// blanks. A value that does not fit its width is refused, never written as another number; a
// file holds at most 99 garments, and more go in several files sent one after another.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

struct PrendaAutomat {
    qint64 ticket = 0;
    qint64 linea = 0;  // the key of the garment line
    QString descripcion;
    int ocupacion = 0;  // the share of a hanger the article takes, in %; 0 when it has none

    bool operator==(const PrendaAutomat&) const = default;
};

// The store the external conveyor serves.
inline constexpr int kAlmacenAutomat = 1;
inline constexpr char kOrdenRecoger = 'R';   // from the ticket window and the export window
inline constexpr char kOrdenEntregar = 'M';  // from the delivery window
inline constexpr int kAnchoLineaAutomat = 79;
inline constexpr int kPrendasPorFichero = 99;

// One line, without its line end: `lineas` in the file, this one the `numero`th. Throws
// EApliErr when a value does not fit its field.
QByteArray LineaAutomat(const PrendaAutomat& p, int lineas, int numero, char orden);
// The contents of the files to send, in turn; none for no garments. Throws EApliErr when a
// value does not fit its field (nothing is then sent).
QList<QByteArray> FicherosAutomat(const QVector<PrendaAutomat>& prendas, char orden);
