#pragma once
// What the touch windows share: the size a finger needs, larger fonts, and the read-only grid
// of whole rows that a tap selects without taking the focus from the box being typed.

#include <QFont>

#include <initializer_list>

class QTableView;
class QWidget;

// The smallest button a finger hits reliably on a 1024x768 touch screen.
inline constexpr int kDedo = 48;

QFont FuenteMayor(QFont f, double factor, bool negrita = false);

// A read-only grid named `nombre`, rows `altoFila` high.
QTableView* RejillaTactil(QWidget* padre, const char* nombre, int altoFila);
// Each column's width, in average characters of the grid's font.
void AnchosTactiles(QTableView* rejilla, std::initializer_list<int> letras);
