#pragma once
// The small helpers every part of the program calls: messages, rounding, texts, date names,
// file deletion, program start. They keep no state.

#include <QDate>
#include <QString>
#include <QStringList>

#include "app/eapli_err.h"
#include "platform/msg/mensajes.h"    // Confirmar, Informar
#include "platform/texto/formato.h"   // FormatoDecimales
#include "platform/texto/redondeo.h"  // Redondear, RedondearSimetrico, RedondearDecimales

// Texts shown by the listings after an error and for an empty result.
QString TextoCausaError();     // " Causa del Error : "
QString TextoConsultaVacia();  // " La consulta realizada no contiene ningún dato "

// Texto repeated n times; empty for n <= 0.
QString Replicar(const QString& texto, int n);
// Blanks are the space character only.
QString QuitarBlancosIzq(const QString& texto);
QString QuitarBlancosDer(const QString& texto);
QString QuitarBlancos(const QString& texto);
// Texto without blanks at either end, filled with relleno up to ancho characters on the left
// when lado is "I" (any case), else on the right, then cut to its first ancho characters.
QString Rellenar(const QString& texto, const QString& lado, int ancho, QChar relleno);
// True when every character is a digit 0 to 9 (also for the empty text).
bool EsNumerico(const QString& texto);
// Appends to a report title the range of a label: "Fecha entre 01/01/2013 y 31/01/2013. ",
// "Fecha >= 01/01/2013. ", "Fecha <= 31/01/2013. ", or nothing without either end.
void TextoRango(const QString& etiqueta, const QString& desde, const QString& hasta,
                QString& titulo);

// Translated weekday for 1 (Sunday) to 7, month for 1 to 12; empty for other numbers.
QString NombreDia(int dia);
QString NombreMes(int mes);
// Days in the month of the date (Gregorian leap years); 0 for an invalid date.
int DiasDelMes(const QDate& fecha);

// Deletes the file, read-only or not; false on any failure.
bool BorrarFichero(const QString& fichero);
// Deletes every file of the folder whose name matches the mask's pattern ("<folder>/*.val",
// letter case ignored), folders skipped, in name order. The first file that cannot be deleted
// raises EApliErr "Imposible borrar el fichero " + its path (code 0); later files stay.
void BorrarFicheros(const QString& mascara);
// True when the folder (the station's removable-media folder) exists and its free space can be
// read.
bool UnidadPreparada(const QString& carpeta);
// Starts the program with its arguments (no shell) and gives it up to 10 seconds to start.
// With esperar waits for its end and returns 0; without, returns its process id. Returns 0
// when it cannot be started.
qint64 EjecutarPrograma(const QString& programa, const QStringList& argumentos, bool esperar);
// Login name of the user running the program; empty when it cannot be read.
QString UsuarioWindows();
