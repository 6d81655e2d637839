#pragma once
// "Tickets por cliente": the garment lines of one customer's tickets between two dates.
// "Cliente" takes a number, or a customer chosen in "Buscar Clientes", and shows the name
// beside it; it starts on the first customer. "&Aceptar" runs the listing (screen or ticket
// printer) and closes the window; while the listing runs both buttons are disabled, and a
// failed query gives them back. Without any customer "&Aceptar" stays disabled. The window
// reads the customers through a cursor of its own.

#include "backoffice/gui/mant_peticion_fechas.h"

class QLineEdit;
class QPushButton;
class TTabla;

class TMantTicketsCliente : public TMantPeticionFechas {
    Q_OBJECT
  public:
    explicit TMantTicketsCliente(QWidget* dueno = nullptr);

    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // The typed customer's name; false when there is none (the name box is then empty).
    bool Comprobar();
    void BuscarEnLista();

    TTabla* clientes_;
    QLineEdit* cliente_;
    QLineEdit* nombre_;
    QPushButton* aceptar_;
    QPushButton* cancelar_;
};
