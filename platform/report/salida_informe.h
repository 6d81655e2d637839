#pragma once
// Where a report run sends its result: the printers, the preview and the designer. The windows
// layer implements it over Qt Print Support; the tests put a recorder in its place.

#include <QString>
#include <QStringList>

#include "platform/report/contexto_informe.h"
#include "platform/report/diseno_informe.h"
#include "platform/report/informe_generado.h"

class SalidaInforme {
  public:
    virtual ~SalidaInforme() = default;

    virtual QStringList ImpresorasInstaladas() const = 0;
    virtual QString ImpresoraPredeterminada() const = 0;
    // Prints every page at once on the named printer, with no dialog.
    virtual bool Imprimir(const PaginasInforme& informe, const QString& impresora,
                          QString* error) = 0;
    // Shows the preview, which reads the pages while it is open; printing from it goes to the
    // named printer.
    virtual void Previsualizar(const PaginasInforme& informe, const QString& impresora) = 0;
    // Opens the designer on the layout; it saves into `ruta`.
    virtual void Disenar(const DisenoInforme& diseno, const QString& ruta,
                         const ContextoInforme& contexto) = 0;
};
