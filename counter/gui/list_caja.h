#pragma once
// "LISTADO DE CAJA": the cash book between "Desde" and "Hasta" (both today when it opens),
// printed by " Imprimir por " "Visualizar / Impresora" (the preview on the listings printer) or
// "Tickets" (at once on the ticket printer). "&Correcto" prints and closes, "C&ancelar" or Esc
// closes. Enter moves to the next box.

#include "app/gui/dialogo_enter.h"

class QButtonGroup;
class QDateEdit;

class TListCaja : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TListCaja(QWidget* dueno = nullptr);

    void accept() override;

  private:
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QButtonGroup* imprimir_;
};
