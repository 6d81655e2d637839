#pragma once
// Rounding of amounts. Values are doubles in euros; rounding to cents must give the answer a
// person works out on paper (1.005 -> 1.01), so the binary error of the scaled value is taken
// out before a half is rounded.

#include <QtGlobal>

// Whole part of Valor + 0.5, towards zero: 2.5 -> 3, -2.7 -> -2, -0.5 -> 0.
qint64 Redondear(double valor);
// Halves away from zero: 2.5 -> 3, -2.5 -> -3.
qint64 RedondearSimetrico(double valor);
// Valor rounded to that many decimals, halves away from zero: (2, 1.005) -> 1.01,
// (2, -1.235) -> -1.24. A negative count rounds to tens, hundreds ...
double RedondearDecimales(int decimales, double valor);
