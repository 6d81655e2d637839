#pragma once
// The search dialogs move their grid's current row with Up, Down, Page Up and Page Down while
// the focus stays in the search text.

class QKeyEvent;
class QTableView;

// Hands a moving key to the grid; false, and nothing done, for any other key.
bool PasarTeclaARejilla(const QKeyEvent* k, QTableView* rejilla);
