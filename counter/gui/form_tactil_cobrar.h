#pragma once
// "Cobrar", the touch screen's collection of the ticket on which the data module's tickets table
// stands (the touch ticket view puts it there): the payment type tapped on a row of tiles, the
// amount handed over typed on the on-screen keyboard, the change shown and the cash drawer opened
// when the amount is left. "Aceptar" books the collection (the cash-book row, the ticket's amount
// paid, payment type and loyalty card, together) and issues the final ticket when it is asked
// for; "Cerrar" writes nothing. In the pesetas era the amounts handed over are pesetas.

#include <QDialog>
#include <QList>

#include <optional>

#include "counter/catalogo_tactil.h"
#include "counter/importes_ticket.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TDatos;
class TKeyboard;

class TFormTactilCobrar : public QDialog {
    Q_OBJECT
  public:
    explicit TFormTactilCobrar(TDatos& datos, QWidget* parent = nullptr);

    qint64 Ticket() const { return ticket_; }
    // The payment type tapped last; none when the shop has none.
    std::optional<int> FormaPago() const;

    void btnCobroClick();

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    QLineEdit* Caja(const char* nombre, bool soloLectura);
    QWidget* FilaPagos();
    QString Importe(double v) const;
    // The amount typed, to the window's unit; none (the user told when `avisar`) when the box
    // holds no amount. An empty box is 0.
    std::optional<double> LeerEntrega(bool avisar);
    void edtSuEntregaChange();
    void edtSuEntregaExit();

    TDatos& datos_;
    MonedaTicket moneda_;
    qint64 ticket_ = 0;
    double total_ = 0;      // euros
    double entregado_ = 0;  // euros, as read at creation
    double pendiente_ = 0;  // in the window's unit
    bool tieneFinal_ = false;
    QList<FormaPagoTactil> pagos_;

    QButtonGroup* dbctrlgrdPago_ = nullptr;
    QLineEdit* edtConcepto_ = nullptr;
    QLineEdit* edttarjeta_ = nullptr;
    QLineEdit* edtTotal_ = nullptr;
    QLineEdit* edtPendiente_ = nullptr;
    QLineEdit* edtSuEntrega_ = nullptr;
    QLineEdit* edtCambio_ = nullptr;
    QCheckBox* chkTicket_ = nullptr;
    TKeyboard* keyboard2_ = nullptr;
};
