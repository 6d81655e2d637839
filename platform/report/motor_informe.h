#pragma once
// Runs a layout over its sources: walks the master rows (and each one's detail rows), opens and
// closes groups, keeps the sums and counts, breaks pages and places every band.

#include <QString>

#include "platform/report/contexto_informe.h"
#include "platform/report/diseno_informe.h"
#include "platform/report/informe_generado.h"

class MotorInforme {
  public:
    // Checks the layout against what it is bound to: every source, field and function it names
    // must exist. The message names the first one missing.
    static bool Validar(const DisenoInforme& diseno, const ContextoInforme& contexto,
                        QString* error);
    // Validates, then lays the report out, every page kept. The master source is walked from
    // its first row.
    static bool Generar(const DisenoInforme& diseno, const ContextoInforme& contexto,
                        InformeGenerado* informe, QString* error);
    // Lays a validated report out, handing each page to `pagina` as soon as it is complete and
    // keeping none; false from `pagina` stops the run. `paginas` is the page count when known
    // (a first run with -1 finds it: [Paginas] then stands for a mark, kMarcaPaginas). Gives
    // the header of the report as laid out.
    static CabeceraInforme Paginar(const DisenoInforme& diseno, const ContextoInforme& contexto,
                                   int paginas,
                                   const std::function<bool(PaginaGenerada&&, int)>& pagina);
};

// What [Paginas] shows until the page count is known.
inline const QString kMarcaPaginas = QStringLiteral("\uE000");
