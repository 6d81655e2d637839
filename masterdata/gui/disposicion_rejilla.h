#pragma once
// The layout of a grid's columns (order, widths, which are hidden), kept per user in
// "Rejillas.ini" of the per-user folder, one section per window. The user moves a column by
// dragging its heading and hides or shows columns from the headings' pop-up menu.

#include <QString>

class QTableView;

// Lets the user move the columns and hide or show them from the headings' pop-up menu.
void PermitirOrdenarColumnas(QTableView* rejilla);

// The layout stored for `ventana`; nothing changes when none is stored or it no longer fits
// the grid's columns.
void RestaurarDisposicion(QTableView* rejilla, const QString& ventana);
// Stores the grid's current layout for `ventana`; a folder that cannot be written keeps the
// previous one.
void GuardarDisposicion(QTableView* rejilla, const QString& ventana);
