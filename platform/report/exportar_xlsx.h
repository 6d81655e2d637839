#pragma once
// The report's band data as a spreadsheet (XLSX through libxlsxwriter), each row written to
// disk as it comes: numbers stay numbers.

#include <QString>

#include "platform/report/informe_generado.h"

bool ExportarXlsx(const PaginasInforme& informe, const QString& ruta, QString* error);
