#pragma once
// A text searched for inside columns, the same way on both engines: letter case counts, accents
// compare as stored (the text columns are binary), and every character the user types, "%",
// "_" and quotes included, stands for itself. The text always travels as a bound value.

#include <QString>

#include "platform/db/conexion.h"

// Only the letters a-z change ("camión" -> "CAMIóN"), as the searches always converted them.
QString MayusculasAscii(const QString& texto);
// Only the letters A-Z change.
QString MinusculasAscii(const QString& texto);

// The SQL condition "`expresion` holds the value of the parameter :`parametro`" on that engine:
// a plain substring test, with no wildcards to escape.
QString SqlContiene(Motor motor, const QString& expresion, const QString& parametro);
