#pragma once
// The report's band data as RTF, written row by row: one paragraph per row, the cells on tab
// stops at their columns' places. Plain ASCII with Unicode escapes, so any word processor reads
// it.

#include <QIODevice>

#include "platform/report/informe_generado.h"

void ExportarRtf(const PaginasInforme& informe, QIODevice& destino);
