#pragma once
// The notice that stays on top while a ticket goes to the printer. The rules show and hide it;
// the window that implements it lives with the windows.

class AvisoImpresion {
  public:
    virtual ~AvisoImpresion() = default;
    virtual void Mostrar() = 0;  // shows it and lets it paint
    virtual void Ocultar() = 0;
};
