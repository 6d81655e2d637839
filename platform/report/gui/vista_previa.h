#pragma once
// The preview of a laid-out report: Qt's print preview (print, zoom, page navigation) with an
// export button that writes the report as PDF, HTML, text, RTF, PNG pages or a spreadsheet.

#include <QPrintPreviewDialog>

#include "platform/report/informe_generado.h"

class TVistaPrevia : public QPrintPreviewDialog {
    Q_OBJECT
  public:
    // Printing from the preview goes to `impresora` (the default printer when empty). The
    // pages are read from `informe` whenever the preview draws or exports them: it must outlive
    // the window.
    TVistaPrevia(const PaginasInforme& informe, const QString& impresora,
                 QWidget* parent = nullptr);

    // Writes the report to the file, the format taken from its extension, and tells the user.
    bool Exportar(const QString& ruta);

  private:
    void PedirFichero();

    const PaginasInforme& informe_;
};
