#pragma once
// "Buscar Tickets ya existentes": the customer's pending tickets in ticket order, to pick one.
// "&Aceptar", Enter or a double click chooses the current row; "C&ancelar", Esc and the close
// box choose nothing.

#include <QDialog>
#include <QVector>

#include <optional>

#include "counter/albaranes_pendientes.h"

class QTableWidget;

class TBuscarTicketsPendientes : public QDialog {
    Q_OBJECT
  public:
    explicit TBuscarTicketsPendientes(const QVector<AlbaranPendiente>& tickets,
                                      QWidget* parent = nullptr);

    QTableWidget* Rejilla() const { return tbTmp_; }
    // The ticket of the current row, after OK.
    std::optional<qint64> Ticket() const { return elegido_; }

    void accept() override;

  private:
    QVector<AlbaranPendiente> tickets_;
    QTableWidget* tbTmp_;
    std::optional<qint64> elegido_;
};
