#pragma once
// The Spanish number display of the reports ("1.234,56": "." between thousands, "," before the
// decimals). A stand-in until the program's shared text formats take its place: callers use only
// this function, so the switch is one line.

#include <QString>

// The value rounded to `decimales` decimals (halves away from zero, after correcting the binary
// error, so 1.005 gives "1,01") in the Spanish form; decimales is clamped to 0..5.
QString FormatoNumeroInforme(double valor, int decimales);
