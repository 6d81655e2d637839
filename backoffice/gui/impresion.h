#pragma once
// "Impresión": where a master-data listing goes. " Imprimir por " offers "Visualizar /
// Impresora" (the default) and "Impresora Tickets" side by side; "&Correcto" and "C&ancelar".
// The caller sets the caption. Enter moves to the next control.

#include "app/gui/dialogo_enter.h"

class QButtonGroup;

class TImpresion : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TImpresion(QWidget* dueno = nullptr);

    // 0 "Visualizar / Impresora", 1 "Impresora Tickets".
    int SalidaElegida() const;

  private:
    QButtonGroup* salidas_;
};
