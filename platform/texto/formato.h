#pragma once
// The Spanish number forms, written by hand because QLocale's Spanish leaves four-digit numbers
// ungrouped: "." groups thousands in threes, "," marks the decimals, "-" leads a negative.
// Everything the program shows or prints as a number goes through here.

#include <QString>

// Valor rounded to that many decimals (halves away from zero) in the Spanish form:
// (1234.56, 2) -> "1.234,56"; without miles -> "1234,56". A value that rounds to zero has no
// sign ("0,00" for -0.004).
QString FormatearNumero(double valor, int decimales, bool miles = true);

// The patterns "#,##0", "#,##0.0" ... "#,##0.00000" for 0 to 5 decimals; any other count
// gives the general number format.
QString FormatoDecimales(int decimales, double valor);

// The "%N.dn" form ("%7.2n", "%9.0n"): grouped, d decimals, right-aligned in at least N
// columns; a longer text is not cut.
QString FormatoN(int ancho, int decimales, double valor);

// The general number format: the shortest form in up to 15 significant digits, "," for the
// decimals, no grouping, an exponent past 15 digits ("1E20", "1,5E-6").
QString FormatoGeneral(double valor);

// A display pattern such as "#,##0.00", ",0.00;-,0.00" or "#,###,###,###":
// - up to three sections split by ";": positive, negative, zero; with a negative section the
//   sign is the section's own text, without it a "-" leads;
// - "0" a digit always shown, "#" a digit shown only when significant, "." the decimal point
//   (shown as ","), any "," in the section groups the thousands (shown as ".");
// - text before the first and after the last placeholder is kept; quoted text is taken
//   literally. An empty pattern gives the general number format.
QString FormatoPatron(const QString& patron, double valor);

// Reads a number typed by a person. "," is the decimal separator and "." groups thousands in
// threes ("1.234,56"); with no ",", a single "." that cannot be grouping is taken as a decimal
// point ("12.5" is 12,5 and "1234.567" is 1234,567, as typed on a numeric keypad), while
// "1.234" is 1234.
// Blanks around the text and a leading "+" or "-" are accepted. On a text that is no number,
// *ok is false and the result 0.
double LeerNumero(const QString& texto, bool* ok = nullptr);
