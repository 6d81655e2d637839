#pragma once
// "Listado de Clientes": the customer ranges, the order and its direction, customers or
// address labels, and where the listing goes. "&Correcto" prints and leaves the window open for
// another listing; "C&ancelar" closes it.

#include "app/gui/dialogo_enter.h"
#include "backoffice/listado_clientes.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class TBaseDatos;
class TRangosCliente;
class TTabla;

class TListClientes : public TDialogoEnter {
    Q_OBJECT
  public:
    TListClientes(TBaseDatos& empresa, TTabla* clientes, QWidget* dueno = nullptr);

    PeticionClientes Peticion() const;
    void accept() override;

  private:
    TBaseDatos& empresa_;
    TRangosCliente* rangos_;
    QComboBox* orden_;
    QButtonGroup* sentido_;
    QButtonGroup* seleccion_;
    QButtonGroup* salida_;
    QLabel* avisoEtiquetas_;
};
