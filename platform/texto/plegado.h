#pragma once
// The folded form of a text, as the typed-text searches compare it: lower case and without
// accents ("García" and "GARCIA" both give "garcia"), the same in the program and in both
// engines, whose own functions are made from the one table below. "Ñ" and "ñ" give "ñ": in
// Spanish it is a letter of its own ("año" is not "ano"). Only ASCII and the Latin letters up to
// U+024F fold; every other character stands for itself.
//
// The folded copies the engines keep are made with this table: changing it means making the
// search objects again.

#include <QString>
#include <QStringView>
#include <QVector>

QString PlegarTexto(QStringView texto);

// The characters that change and what each becomes (one UTF-16 unit each), in code order.
struct ParPlegado {
    char16_t desde;
    char16_t hasta;
};
const QVector<ParPlegado>& TablaPlegado();

// The highest code point the table changes: everything above it stands for itself.
inline constexpr char16_t kUltimoPlegado = 0x024F;

// A typed search text of fewer characters than this finds the texts that start with it; one of
// this many or more finds the texts that hold it anywhere (the substring indexes work on
// groups of three characters).
inline constexpr int kMinimoContiene = 3;

// Whether the folded `texto` matches the folded `buscado` as a typed search does.
bool CoincidePlegado(QStringView texto, QStringView buscado);
