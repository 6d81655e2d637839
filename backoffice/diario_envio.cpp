#include "backoffice/diario_envio.h"

#include <QFile>

namespace {

// The first line: the text the file is for, in one line whatever it holds.
QByteArray Cabecera(const QString& texto) { return texto.toUtf8().toBase64(); }

}  // namespace

TDiarioEnvio::TDiarioEnvio(const QString& fichero, const QString& texto)
    : fichero_(fichero), cabecera_(Cabecera(texto)) {
    QFile f(fichero_);
    if (!f.open(QIODevice::ReadOnly)) return;
    if (f.readLine().trimmed() != cabecera_) return;
    while (!f.atEnd()) {
        const QString movil = QString::fromUtf8(f.readLine().trimmed());
        if (!movil.isEmpty()) enviados_.insert(movil);
    }
}

void TDiarioEnvio::Anotar(const QString& movil) {
    QFile f(fichero_);
    // The first mobile of a new sending replaces the file of an older one.
    const bool nuevo = enviados_.isEmpty();
    enviados_.insert(movil);
    if (!f.open(nuevo ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append)) return;
    if (nuevo) f.write(cabecera_ + '\n');
    f.write(movil.toUtf8() + '\n');
}

void TDiarioEnvio::Terminar() {
    enviados_.clear();
    QFile::remove(fichero_);
}
