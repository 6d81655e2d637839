#pragma once
// The date-range dialog of the period listings and the mass alert: a heading, "Desde" and
// "Hasta" (both today when it opens) and the output " Imprimir Por " ("Visualizar / Impresora"
// or "Tickets"). The caller sets the caption and the heading, replaces the outputs or hides
// them where it has no choice of them, shows the dialog modally and reads what was chosen
// after "&Correcto". Enter moves to the next box.

#include "app/gui/dialogo_enter.h"

class QButtonGroup;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

class TMantPeticionFechas : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TMantPeticionFechas(QWidget* dueno = nullptr);

    QLabel* Titulo() const { return titulo_; }
    QGroupBox* Salida() const { return salida_; }

    QDateEdit* EditDesde() const { return desde_; }
    QDateEdit* EditHasta() const { return hasta_; }

    QDate Desde() const;
    QDate Hasta() const;
    // The position of the output chosen: 0 "Visualizar / Impresora", 1 "Tickets" unless the
    // caller replaced them.
    int SalidaElegida() const;
    // New output items, the first one chosen.
    void PonerSalidas(const QStringList& salidas);

  protected:
    QFormLayout* fechas_;

  private:
    QLabel* titulo_;
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QGroupBox* salida_;
    QVBoxLayout* opciones_;
    QButtonGroup* salidas_;
};
