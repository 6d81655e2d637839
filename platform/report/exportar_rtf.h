#pragma once
// The report's band data as RTF: one paragraph per row, the cells on tab stops at their
// columns' places. Plain ASCII with Unicode escapes, so any word processor reads it.

#include <QByteArray>

#include "platform/report/informe_generado.h"

QByteArray ExportarRtf(const InformeGenerado& informe);
