#pragma once
// "Listado de tickets emitidos": the tickets issued between two dates, on the screen or at once
// on the ticket printer. "&Correcto" runs the listing and closes the window; a listing that
// could not run leaves it open.

#include "backoffice/gui/mant_peticion_fechas.h"

class TMantTicketsEmitidos : public TMantPeticionFechas {
    Q_OBJECT
  public:
    explicit TMantTicketsEmitidos(QWidget* dueno = nullptr);

    void accept() override;
};
