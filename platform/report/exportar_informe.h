#pragma once
// Exports a laid-out report to a file, the format taken from the file's extension: ".pdf",
// ".html"/".htm", ".txt", ".rtf", ".png" (one file per page) or ".xlsx". The pages are written
// as they come: none is kept.

#include <QString>

#include "platform/report/informe_generado.h"

bool ExportarInforme(const PaginasInforme& informe, const QString& ruta, QString* error);
