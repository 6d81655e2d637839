#pragma once
// A printing notice that remembers when it was shown and hidden.

#include <QStringList>

#include "counter/aviso_impresion.h"

class AvisoGrabado final : public AvisoImpresion {
  public:
    void Mostrar() override {
        visible = true;
        pasos << "Mostrar";
    }
    void Ocultar() override {
        visible = false;
        pasos << "Ocultar";
    }
    bool visible = false;
    QStringList pasos;
};
