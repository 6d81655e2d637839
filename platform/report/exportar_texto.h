#pragma once
// The character renderer: a laid-out report as plain text (UTF-8), each millimetre position
// turned into a column and a line on a fixed grid, written page by page. Pages are separated by
// a form feed.

#include <QIODevice>

#include "platform/report/informe_generado.h"

struct RejillaTexto {
    double mmColumna = 2.0;
    double mmLinea = 4.0;
};

void ExportarTexto(const PaginasInforme& informe, QIODevice& destino,
                   const RejillaTexto& rejilla = {});
