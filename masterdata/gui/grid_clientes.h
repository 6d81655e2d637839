#pragma once
// The customer list "Clientes": the list window over the customers dataset, always in number
// order, with no search command (its columns can be hidden and moved, and their layout is kept
// per user). "Nuevo" numbers the customer by the shop's rule (parameter 3) and opens the
// customer editor.

#include "masterdata/gui/grid_maestro.h"

class TGridClientes : public TGridMaestro {
    Q_OBJECT
  public:
    TGridClientes(TTabla* clientes, Borrado borrar = {},
                  const TCatalogoVentanas* catalogo = nullptr, QWidget* parent = nullptr);

    static DescripcionMaestro Descripcion();

  protected:
    std::optional<qint64> ClaveNuevaPropuesta() override;
    void IniciarFila(std::optional<qint64> clave) override;
    void AbrirEditor(bool nueva) override;
};
