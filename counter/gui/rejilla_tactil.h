#pragma once
// The read-only grids of the touch windows: rows a finger high, whole-row selection, the
// record navigator beside the grid with big buttons, and the columns' titles and money display.

#include <QList>

class QHBoxLayout;
class QTableView;
class QWidget;
class TDataSet;

struct ColumnaTactil {
    const char* campo;
    const char* titulo;  // translated in the counter's context
    bool importe;        // shown in the money display
};

// The grid over `ds` (named `nombre`) and its navigator, laid out in `capa`.
QTableView* CrearRejillaTactil(TDataSet* ds, const QList<ColumnaTactil>& columnas,
                               const char* nombre, QWidget* dueno, QHBoxLayout* capa);
// Titles and money display of the columns; a query's fields are new after each opening.
void RotularColumnasTactil(TDataSet& ds, const QList<ColumnaTactil>& columnas);
