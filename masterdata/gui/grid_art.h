#pragma once
// The article list "Artículos": the list window over the articles dataset, always in reference
// order, its columns hideable and movable with the layout kept per user. The pop-up's
// "&Buscar" is shown and does nothing. "Nuevo" and "Modificar" open the article editor.

#include "masterdata/gui/grid_maestro.h"

class TGridArt : public TGridMaestro {
    Q_OBJECT
  public:
    // `familias` and `almacenes` are the code tables the editor looks up.
    TGridArt(TTabla* articulos, TTabla* familias, TTabla* almacenes, Borrado borrar = {},
             const TCatalogoVentanas* catalogo = nullptr, QWidget* parent = nullptr);

    static DescripcionMaestro Descripcion();

  protected:
    void AbrirEditor(bool nueva) override;

  private:
    TTabla* familias_;
    TTabla* almacenes_;
};
