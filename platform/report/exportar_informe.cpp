#include "platform/report/exportar_informe.h"

#include <QFileInfo>
#include <QSaveFile>

#include "platform/report/exportar_html.h"
#include "platform/report/exportar_rtf.h"
#include "platform/report/exportar_texto.h"
#include "platform/report/exportar_xlsx.h"
#include "platform/report/pintor_informe.h"

namespace {

constexpr int kDpiPng = 150;

bool Guardar(const QString& ruta, const QByteArray& datos, QString* error) {
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit()) return true;
    if (error) *error = QStringLiteral("No se puede escribir el fichero \"%1\".").arg(ruta);
    return false;
}

}  // namespace

bool ExportarInforme(const InformeGenerado& informe, const QString& ruta, QString* error) {
    const QString ext = QFileInfo(ruta).suffix().toLower();
    if (ext == "pdf") return PintorInforme::ExportarPdf(informe, ruta, error);
    if (ext == "html" || ext == "htm") return Guardar(ruta, ExportarHtml(informe), error);
    if (ext == "txt") return Guardar(ruta, ExportarTexto(informe).toUtf8(), error);
    if (ext == "rtf") return Guardar(ruta, ExportarRtf(informe), error);
    if (ext == "png") return PintorInforme::ExportarPng(informe, ruta, kDpiPng, nullptr, error);
    if (ext == "xlsx") return ExportarXlsx(informe, ruta, error);
    if (error) *error = QStringLiteral("No se puede exportar a ficheros \".%1\".").arg(ext);
    return false;
}
