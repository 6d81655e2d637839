#pragma once
// The report's band data as a spreadsheet (XLSX through libxlsxwriter): numbers stay numbers.

#include <QString>

#include "platform/report/informe_generado.h"

bool ExportarXlsx(const InformeGenerado& informe, const QString& ruta, QString* error);
