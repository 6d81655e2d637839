#pragma once
// The character renderer: a laid-out report as plain text, each millimetre position turned into
// a column and a line on a fixed grid. Pages are separated by a form feed.

#include <QString>

#include "platform/report/informe_generado.h"

struct RejillaTexto {
    double mmColumna = 2.0;
    double mmLinea = 4.0;
};

QString ExportarTexto(const InformeGenerado& informe, const RejillaTexto& rejilla = {});
