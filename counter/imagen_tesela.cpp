#include "counter/imagen_tesela.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A picture file of a master-data row is a few hundred kilobytes; anything far bigger is not
// one, and is not read into memory at each painting.
constexpr qint64 kTamanoMaximo = 32 * 1024 * 1024;

}  // namespace

QImage LeerImagenTesela(const QString& ruta, const QSize& caja) {
    if (ruta.trimmed().isEmpty() || caja.isEmpty()) return {};
    const QFileInfo info(ruta);
    // A device, a pipe or a folder never reaches the decoder.
    if (!info.isFile() || info.size() > kTamanoMaximo) return {};
    QFile fichero(info.absoluteFilePath());
    if (!fichero.open(QIODevice::ReadOnly)) return {};
    const QByteArray formato = QImageReader::imageFormat(&fichero);
    if (formato != "bmp" && formato != "gif" && formato != "jpeg" && formato != "png") return {};
    QImageReader lector(&fichero, formato);
    lector.setDecideFormatFromContent(false);
    const QSize tamano = lector.size();
    if (tamano.isValid() && !tamano.isEmpty())
        lector.setScaledSize(tamano.scaled(caja, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage imagen = lector.read();
    if (imagen.isNull()) return {};
    return imagen.size().width() > caja.width() || imagen.size().height() > caja.height()
               ? imagen.scaled(caja, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               : imagen;
}
