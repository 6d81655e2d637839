#pragma once
// The date-range dialog with an order: the dates and the output of TMantPeticionFechas, the
// outputs "Visualizar / Impresora", "Tickets" and "Fichero EXCEL", and "Ordenado Por", a list
// the caller fills, on its first item when the dialog shows.

#include "backoffice/gui/mant_peticion_fechas.h"

class QComboBox;

class TMantPeticionFechasConOrden : public TMantPeticionFechas {
    Q_OBJECT
  public:
    explicit TMantPeticionFechasConOrden(QWidget* dueno = nullptr);

    QComboBox* Orden() const { return orden_; }
    int OrdenElegido() const;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QComboBox* orden_;
};
