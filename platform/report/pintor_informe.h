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

    // Draws one page (counted from 0) on a painter whose device has the given resolution.
    static void PintarPagina(QPainter& p, const InformeGenerado& informe, int pagina, double dpiX,
                             double dpiY);
    // Every page on a paged device (printer, PDF), sized to the report's sheet.
    static bool Imprimir(QPagedPaintDevice* dispositivo, const InformeGenerado& informe,
                         QString* error);

    static bool ExportarPdf(const InformeGenerado& informe, const QString& ruta, QString* error);
    static QImage Imagen(const InformeGenerado& informe, int pagina, int dpi);
    // One PNG per page: "name.png" for a single page, else "name-1.png", "name-2.png" ...
    static bool ExportarPng(const InformeGenerado& informe, const QString& ruta, int dpi,
                            QStringList* ficheros, QString* error);
};
