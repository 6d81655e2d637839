#pragma once
// A dataset written as a spreadsheet (XLSX through libxlsxwriter): a first row of headings in
// bold, then one row per record in the dataset's order, each written to disk as it comes.
// Numbers stay numbers and dates are dates shown "dd/mm/yyyy"; an empty value is an empty cell.

#include <QList>
#include <QString>

#include <utility>

class TDataSet;

// `columnas`: the fields and their headings, in order; empty, every field under its display
// label. False with a message when the file cannot be written or a field is unknown.
bool ExportarDataSetXlsx(TDataSet& dataset, const QList<std::pair<QString, QString>>& columnas,
                         const QString& ruta, QString* error);
