#pragma once
// The one paged renderer: draws a laid-out report with QPainter on a printer, a PDF, an image
// or the preview. Sizes are millimetres turned into the device's dots, and font sizes points,
// so every device gives the same page.

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "platform/report/informe_generado.h"

class PintorInforme {
  public:
    // Registers the fonts shipped with the program (once), so that pages look the same on every
    // station whatever fonts it has installed.
    static void CargarFuentes();

    // Draws one page on a painter whose device has the given resolution.
    static void PintarPagina(QPainter& p, const PaginaGenerada& pagina, double dpiX, double dpiY);
    // Every page on a paged device (printer, PDF), sized to the report's sheet, each drawn as
    // it comes.
    static bool Imprimir(QPagedPaintDevice* dispositivo, const PaginasInforme& informe,
                         QString* error);

    static bool ExportarPdf(const PaginasInforme& informe, const QString& ruta, QString* error);
    // A page on a sheet of `tamano` millimetres.
    static QImage Imagen(const PaginaGenerada& pagina, const QSizeF& tamano, int dpi);
    // One PNG per page: "name.png" for a single page, else "name-1.png", "name-2.png" ...
    static bool ExportarPng(const PaginasInforme& informe, const QString& ruta, int dpi,
                            QStringList* ficheros, QString* error);
};
