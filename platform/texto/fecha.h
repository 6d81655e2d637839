#pragma once
// Dates are always shown and typed as "dd/mm/yyyy".

#include <QDate>
#include <QString>

// "dd/mm/yyyy"; empty for an invalid date.
QString FormatoFecha(const QDate& fecha);

// Reads "dd/mm/yyyy" or "dd/mm/yy" (day and month may have one digit). A two-digit year falls
// in the hundred years that start 50 years before the current one: in 2025 "01/01/02" is 2002,
// "01/01/80" is 1980 and "01/01/75" is 2075. Blanks around the text are accepted. On a text
// that is no date, *ok is false and the date invalid.
QDate LeerFecha(const QString& texto, bool* ok = nullptr);
