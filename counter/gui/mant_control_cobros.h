#pragma once
// "Control de Cobros": collects money for the ticket on which the data module's tickets table
// stands. It shows the ticket's total and what is still pending, takes the payment type, the
// amount handed over and the loyalty-card number, shows the change and opens the cash drawer
// when the amount is left; "&Correcto" books the collection (Caja row and the ticket's amount
// paid, together) and "C&ancelar" or Esc writes nothing, the card number included.
//
// The ticket window and the touch-screen windows use it alike: they create it on the ticket,
// may disable "Generar Ticket de Venta" (a ticket that already has its final ticket), show it
// modally and read afterwards whether it ended with OK, the amount handed over and the box.
// In the pesetas era the window works in pesetas throughout.

#include <QDate>

#include <optional>

#include "app/gui/dialogo_enter.h"
#include "counter/importes_ticket.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDatos;

class TMantControlCobros : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TMantControlCobros(TDatos& datos, QWidget* parent = nullptr);

    QLineEdit* editSuEntrega() const { return editSuEntrega_; }
    // "Generar Ticket de Venta".
    QCheckBox* chkTicket() const { return chkTicket_; }
    // The amount handed over as it stands in its box, in the window's unit; 0 when the box is
    // empty or holds no amount.
    double SuEntrega() const;
    // The change given back for that amount, in the window's unit.
    double Cambio() const;
    qint64 Ticket() const { return ticket_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Preparar();
    void EditSuEntregaExit();
    // The amount typed, rounded to the window's unit; none (the user told) when it is no amount.
    std::optional<double> LeerEntrega();
    QString Importe(double v) const;
    QLineEdit* Caja(const char* nombre, bool soloLectura);

    TDatos& datos_;
    MonedaTicket moneda_;
    bool preparada_ = false;
    qint64 ticket_ = 0;
    double entregado_ = 0;  // euros, as read when the window was shown
    double pendiente_ = 0;  // in the window's unit
    QDate fecha_;

    QLineEdit* editFecha_ = nullptr;
    QLineEdit* editConcepto_ = nullptr;
    QComboBox* editFPago_ = nullptr;
    QLineEdit* editTotal_ = nullptr;
    QLineEdit* editSuEntrega_ = nullptr;
    QLineEdit* editPendiente_ = nullptr;
    QLineEdit* editCambio_ = nullptr;
    QLineEdit* editBexa_ = nullptr;
    QCheckBox* chkTicket_ = nullptr;
};
