#pragma once
// Exports a laid-out report to a file, the format taken from the file's extension: ".pdf",
// ".html"/".htm", ".txt", ".rtf", ".png" (one file per page) or ".xlsx".

#include <QString>

#include "platform/report/informe_generado.h"

bool ExportarInforme(const InformeGenerado& informe, const QString& ruta, QString* error);
