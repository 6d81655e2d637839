#pragma once
// The report's band data as an HTML table (UTF-8), written row by row. Every text is escaped: a
// value can never become markup.

#include <QIODevice>

#include "platform/report/informe_generado.h"

void ExportarHtml(const PaginasInforme& informe, QIODevice& destino);
