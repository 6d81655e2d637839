#include "app/conexion_estacion.h"

#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "storage/bases.h"

namespace {

const QString kSeccion = QStringLiteral("Base de Datos");

ParametrosConexion Parametros(const QString& fichero, const QString& esquema) {
    const TFicheroIni ini(Rutas::FicheroIni());
    ParametrosConexion p;
    const QString motor = ini.LeerTexto(kSeccion, QStringLiteral("Motor")).trimmed();
    if (motor.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0) {
        p.fichero = fichero;
        return p;
    }
    p.motor = Motor::PostgreSQL;
    p.host = ini.LeerTexto(kSeccion, QStringLiteral("Servidor"), QStringLiteral("localhost"));
    p.puerto = ini.LeerEntero(kSeccion, QStringLiteral("Puerto"), 5432);
    p.baseDatos = ini.LeerTexto(kSeccion, QStringLiteral("Base"), QStringLiteral("veltlav"));
    p.usuario = ini.LeerTexto(kSeccion, QStringLiteral("Usuario"));
    p.esquema = esquema;
    return p;
}

}  // namespace

ParametrosConexion ParametrosBaseGeneral() {
    return Parametros(FicheroBaseGeneral(), EsquemaGeneral());
}

ParametrosConexion ParametrosBaseEmpresa(int empresa) {
    return Parametros(FicheroBaseEmpresa(empresa), EsquemaEmpresa(empresa));
}
