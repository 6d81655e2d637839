#pragma once
// What the SQL editor does with a query's rows: the text file of "&Exportar" (a line of column
// names, then one line per row, the values split by tabs, in UTF-8) and the plain table of
// "&Imprimir" (one framed column per field, the header on every page, landscape when the
// columns do not fit upright). Values show as the program shows them: dates "dd/mm/yyyy",
// numbers in the Spanish form.

#include <QString>
#include <QVariant>

struct DisenoInforme;
class FuenteMemoria;
class QAbstractItemModel;

QString TextoValorSql(const QVariant& valor);

// Reads every row of the model (fetching the rest first). False with the reason when the file
// cannot be written; a file that was there stays whole until the new one is complete.
bool ExportarResultadoSql(QAbstractItemModel& modelo, const QString& fichero, QString* error);

// The table's layout ("sql") over the source "Datos" with the fields C1, C2 ... and the
// variables T1, T2 ... for the captions; `filas` gets the model's rows as text.
DisenoInforme DisenoResultadoSql(QAbstractItemModel& modelo, FuenteMemoria& filas);

// In the preview on the listings printer. False when it did not run (the user was told).
bool ImprimirResultadoSql(QAbstractItemModel& modelo);
