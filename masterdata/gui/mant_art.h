#pragma once
// The article editor, on the current row of the articles dataset its caller prepared (a new row
// appended, the user types its reference; or the current row put in edit, its reference fixed).
// The family and the store are chosen in look-up dialogs; a store whose code is not a number
// cannot be chosen for the article's numeric store field, and the user is told why. The page
// "Importes" shows the monthly amounts of an existing article.

#include "masterdata/gui/mant_maestro.h"

class TGrupoImagen;

class TMantArt : public TMantMaestro {
    Q_OBJECT
  public:
    TMantArt(TTabla* articulos, TTabla* familias, TTabla* almacenes, bool nuevo,
             QWidget* parent = nullptr);

    TGrupoImagen* GrupoImagen() const { return imagen_; }
    // The look-ups, as their buttons run them.
    void ElegirAlmacen();
    void ElegirFamilia();

  private:
    QWidget* Busqueda(const char* campo, const char* nombre, void (TMantArt::*elegir)());

    TTabla* familias_;
    TTabla* almacenes_;
    TGrupoImagen* imagen_ = nullptr;
};
