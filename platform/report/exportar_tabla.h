#pragma once
// The band data read as a table, for the exports that are tables (HTML, RTF, spreadsheet):
// one row per band printed, its texts left to right as cells. The page header and footer and
// the repeated column headers are page furniture and are left out. The pages are walked twice,
// one at a time: once for the columns (texts starting at the same place share a column in every
// row), then for the rows, each handed on as it is read.

#include <QList>
#include <QVariant>

#include <functional>

#include "platform/report/informe_generado.h"

struct CeldaTabla {
    QString texto;
    QVariant valor;   // the bare value of a one-reference text (numbers stay numbers)
    int columna = 0;  // texts starting at the same place share a column in every row
    bool negrita = false;
};

struct FilaTabla {
    TipoBanda banda = TipoBanda::Maestro;
    QList<CeldaTabla> celdas;
};

// `fila` gets each row in order and the table's number of columns.
void RecorrerTabla(const PaginasInforme& informe,
                   const std::function<void(const FilaTabla&, int columnas)>& fila);
