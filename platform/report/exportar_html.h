#pragma once
// The report's band data as an HTML table (UTF-8). Every text is escaped: a value can never
// become markup.

#include <QByteArray>

#include "platform/report/informe_generado.h"

QByteArray ExportarHtml(const InformeGenerado& informe);
