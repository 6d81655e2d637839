#pragma once
// "Listado de albaranes pendientes de pago": the ticket dates (either may be left empty), the
// customer ranges, two order keys and their direction, and where the listing goes. "&Correcto"
// prints and leaves the window open; "C&ancelar" closes it.

#include "app/gui/dialogo_enter.h"
#include "backoffice/listado_pendientes.h"

class QButtonGroup;
class QComboBox;
class TBaseDatos;
class TFechaOpcional;
class TRangosCliente;
class TTabla;

class TListTicketsPenPago : public TDialogoEnter {
    Q_OBJECT
  public:
    TListTicketsPenPago(TBaseDatos& empresa, TTabla* clientes, QWidget* dueno = nullptr);

    // False, with the user told, when a date typed is not one.
    bool Peticion(PeticionPendientes* p) const;
    void accept() override;

  private:
    TBaseDatos& empresa_;
    TFechaOpcional* desde_;
    TFechaOpcional* hasta_;
    TRangosCliente* rangos_;
    QComboBox* orden_;
    QComboBox* tipoOrden_;
    QButtonGroup* sentido_;
    QButtonGroup* salida_;
};
