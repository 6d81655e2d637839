#pragma once
// The date-range dialog of the period listings and the mass alert: a heading, "Desde" and
// "Hasta" (both today when it opens) and the output " Imprimir Por " ("Visualizar / Impresora"
// or "Tickets"). The caller sets the caption and the heading, hides the output where it has no
// choice of it, shows the dialog modally and reads what was chosen after "&Correcto". Enter
// moves to the next box.

#include "app/gui/dialogo_enter.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;

class TMantPeticionFechas : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TMantPeticionFechas(QWidget* dueno = nullptr);

    QLabel* Titulo() const { return titulo_; }
    QGroupBox* Salida() const { return salida_; }

    QDate Desde() const;
    QDate Hasta() const;
    // 0 "Visualizar / Impresora", 1 "Tickets".
    int SalidaElegida() const;

  private:
    QLabel* titulo_;
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QGroupBox* salida_;
    QButtonGroup* salidas_;
};
