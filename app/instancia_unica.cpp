#include "app/instancia_unica.h"

#include "app/textos_datos.h"
#include "platform/paths/rutas.h"

InstanciaUnica::InstanciaUnica(const QString& fichero) : fichero_(fichero), bloqueo_(fichero) {
    // Only a dead owner makes a lock stale: a copy that runs for weeks keeps it.
    bloqueo_.setStaleLockTime(0);
}

InstanciaUnica::InstanciaUnica() : InstanciaUnica(Rutas::FicheroBloqueo()) {}

InstanciaUnica::Resultado InstanciaUnica::Tomar() {
    if (bloqueo_.isLocked() || bloqueo_.tryLock(0)) return Unica;
    return bloqueo_.error() == QLockFile::LockFailedError ? OtraCopia : Fallo;
}

QString InstanciaUnica::TextoYaEnEjecucion() {
    return TextosDatos::tr(" Este programa ya se está ejecutando... ");
}

QString InstanciaUnica::TextoFallo() const {
    return TextosDatos::tr("No se puede crear el fichero de bloqueo %1").arg(fichero_);
}
