#include "app/traduccion.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

#include "app/estado.h"

// The dictionaries are compiled into the app library, which nothing else references.
static void RegistrarDiccionarios() { Q_INIT_RESOURCE(traducciones); }

namespace {
std::unique_ptr<QTranslator> instalado;
}

QString Traduccion::Fichero(int idioma) {
    switch (idioma) {
        case IdiomaPortugues:
            return QStringLiteral(":/traducciones/veltlav_pt.qm");
        case IdiomaHungaro:
            return QStringLiteral(":/traducciones/veltlav_hu.qm");
        case IdiomaRumano:
            return QStringLiteral(":/traducciones/veltlav_ro.qm");
        default:
            return QString();
    }
}

bool Traduccion::Instalar(int idioma) {
    static const bool registrados = (RegistrarDiccionarios(), true);
    Q_UNUSED(registrados);
    if (instalado) {
        QCoreApplication::removeTranslator(instalado.get());
        instalado.reset();
    }
    Estado.Idioma = IdiomaEspanol;
    if (idioma == IdiomaEspanol) return true;
    const QString fichero = Fichero(idioma);
    auto traductor = std::make_unique<QTranslator>();
    if (fichero.isEmpty() || !traductor->load(fichero)) return false;
    QCoreApplication::installTranslator(traductor.get());
    instalado = std::move(traductor);
    Estado.Idioma = idioma;
    return true;
}
