#pragma once
// "Mantenimiento de Alertas": the alert the list put in edit. The mobile, the message and the
// state ("Pendiente" or "Enviado") can be changed; the ticket, the name, the date and time, the
// result and its reason are only shown. The navigator posts or cancels the changes while the
// row is being edited. "&Correcto" posts, any other way out cancels.

#include "masterdata/gui/mant_maestro.h"

class QToolButton;

class TMantAlerta : public TMantMaestro {
    Q_OBJECT
  public:
    explicit TMantAlerta(TTabla* alertas, QWidget* parent = nullptr);

  private:
    void ActualizarNavegador();

    QToolButton* grabar_;
    QToolButton* cancelar_;
};
