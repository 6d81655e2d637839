#include "platform/report/funciones_informe.h"

#include <QHash>

namespace {

// Names are looked up without regard to letter case, as layouts were always written.
QHash<QString, FuncionInforme>& Tabla() {
    static QHash<QString, FuncionInforme> tabla;
    return tabla;
}

}  // namespace

void FuncionesInforme::Registrar(const QString& nombre, FuncionInforme funcion) {
    Tabla().insert(nombre.toLower(), std::move(funcion));
}

void FuncionesInforme::Quitar(const QString& nombre) { Tabla().remove(nombre.toLower()); }

bool FuncionesInforme::Existe(const QString& nombre) { return Tabla().contains(nombre.toLower()); }

QVariant FuncionesInforme::Llamar(const QString& nombre) {
    const auto it = Tabla().constFind(nombre.toLower());
    return it == Tabla().constEnd() ? QVariant() : (*it)();
}
