#pragma once
// What the counter's dialogs share: the work done when the user leaves a box, the "&Correcto" /
// "C&ancelar" pair, the grids' column widths and the customer list to choose from.

#include <QList>

#include <functional>
#include <optional>

#include "masterdata/descripcion_maestro.h"

class QDialog;
class QHBoxLayout;
class QTableView;
class QWidget;
class TBaseDatos;

// Runs `salida` each time the focus leaves `caja` for another control of its window, once the
// focus has moved (and the box has written what it holds); not while the window is hidden, nor
// when the window itself loses the focus (a message box, a pop-up).
void AlSalirDe(QWidget* caja, std::function<void()> salida);

// "&Correcto" (accept, hint "Grabar los cambios") and "C&ancelar" (reject, hint "Descartar
// cambios"), right-aligned. A click leaves the focus in the box being typed.
QHBoxLayout* BotonesCorrectoCancelar(QDialog* dialogo);

// Fits the grid's columns to what they show, the column `ancha` (a name) taking the room left.
void AjustarColumnas(QTableView* grid, int ancha);

// The columns of the customer pickers' "Buscar Clientes": number, name, DNI, address, the two
// telephones, town, postcode and province.
QList<ColumnaMaestro> ColumnasBuscarClientes();

// "Buscar Clientes" over a cursor of its own in name order, with these columns; the number of
// the customer chosen, none on cancel.
std::optional<qint64> ElegirCliente(TBaseDatos& empresa, const QString& titulo,
                                    const QList<ColumnaMaestro>& columnas, QWidget* padre);
