#pragma once
// The code pages of the ticket printers: texts are written in Windows-1252, and a parallel
// printer wants code page 850 for the accented letters the shop uses.

#include <QByteArray>
#include <QString>

// The text in Windows-1252; a character that code page has not becomes "?".
QByteArray CodificarAnsi(const QString& texto);

// The printer byte of one Windows-1252 byte: 25 letters and signs change, every other byte
// (control bytes included) goes unchanged.
unsigned char ConvertirOEM(unsigned char c);
// Every byte looked up once: a mapped byte is never mapped again.
QByteArray ConvertirOEM(const QByteArray& bytes);
