#pragma once
// A report laid out a page at a time: a first run over its sources counts the pages (so that
// [Paginas] is known from the first page) and finds the sheet; every walk of the pages then
// runs the layout again, handing on each page as soon as it is complete and keeping none, so a
// listing of thousands of pages takes the memory of one. The layout and the context are not
// owned and must outlive it; the sources are walked from their first row on every run.

#include "platform/report/contexto_informe.h"
#include "platform/report/diseno_informe.h"
#include "platform/report/informe_generado.h"

class InformePaginado : public PaginasInforme {
  public:
    InformePaginado(const DisenoInforme& diseno, const ContextoInforme& contexto);

    // Checks the layout against its sources (MotorInforme::Validar) and counts the pages; false
    // with the message when the layout cannot be run.
    bool Preparar(QString* error);

    CabeceraInforme Cabecera() const override { return cabecera_; }
    void Recorrer(const std::function<bool(const PaginaGenerada&, int)>& pagina) const override;

  private:
    const DisenoInforme& diseno_;
    const ContextoInforme& contexto_;
    CabeceraInforme cabecera_;
};
