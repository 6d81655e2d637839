#pragma once
// "Entregar Prendas", the touch delivery of one ticket's garments: the ticket the data module's
// tickets table stands on when the window is made. "Entregar Todas" dates every garment not yet
// delivered with "Fecha", prints the delivery receipt (unless parameter 39 says not to) and
// closes; "Recuperar Todas" takes every date off; a double tap on a garment delivers it or takes
// its date off, after asking. Each command writes by key in one transaction; the garments of
// store 1 it delivers go to the external conveyor's order when that link is on.

#include <QDate>
#include <QDialog>
#include <QVector>

#include <optional>

#include "counter/fichero_automat.h"

class QLineEdit;
class QTableView;
class TDatos;
class TTabla;

class TFormTactilEntregar : public QDialog {
    Q_OBJECT
  public:
    explicit TFormTactilEntregar(TDatos& datos, QWidget* parent = nullptr);

    // The ticket whose garments are shown; 0 when the tickets table stood on none.
    qint64 Ticket() const { return ticket_; }

    void btnTodasClick();
    void RecuperarTodas();
    // The double tap on the line of the grid's current row.
    void GridDblClick();

  private:
    // The date of "Fecha"; none while it is empty, and none with a message when it is no date.
    std::optional<QDate> Fecha();
    void Releer();
    void EnviarColgadas(const QVector<PrendaAutomat>& prendas);

    TDatos& datos_;
    qint64 ticket_ = 0;
    TTabla* tLineas_;
    QLineEdit* edtFecha_;
    QTableView* grid_;
};
