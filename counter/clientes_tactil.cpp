#include "counter/clientes_tactil.h"

#include <QStringList>

#include "platform/db/base_datos.h"
#include "platform/db/consulta.h"

namespace {

const QString kClientes = QStringLiteral("Clientes.DB");

QString Contiene(TBaseDatos& b, const QString& columna) {
    return CondicionContieneTactil(b, columna, QStringLiteral("texto"));
}

}  // namespace

QString CondicionContieneTactil(TBaseDatos& b, const QString& columna, const QString& parametro) {
    return b.MotorBD() == Motor::PostgreSQL
               ? QStringLiteral("strpos(lower(%1 COLLATE \"und-x-icu\"), :%2) > 0")
                     .arg(columna, parametro)
               : QStringLiteral("instr(%1(%2), :%3) > 0")
                     .arg(QLatin1String(kMinusculasEs), columna, parametro);
}

TDataSet* CrearBusquedaClientesTactil(TBaseDatos* empresa, QObject* propietario) {
    auto* q = new TConsulta(empresa, propietario);
    q->setObjectName(QStringLiteral("qCli"));
    return q;
}

bool BuscarClientesTactil(TDataSet& busqueda, const QString& texto) {
    if (texto.isEmpty()) return busqueda.Active() && !busqueda.IsEmpty();
    auto& q = static_cast<TConsulta&>(busqueda);
    TBaseDatos& b = *q.Database();
    const auto col = [&](const char* c) { return b.NombreSql(kClientes, c); };
    QStringList columnas;
    for (const char* c :
         {"Numero", "Nombre", "Dni", "Direccion", "Telefono", "Telefono2", "Poblacion", "VIP"})
        columnas << col(c);
    const QString orden =
        col("Nombre") + (b.MotorBD() == Motor::PostgreSQL ? QStringLiteral(" COLLATE public.%1")
                                                          : QStringLiteral(" COLLATE %1"))
                            .arg(QLatin1String(kColacionEs));
    q.Close();
    q.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 OR %4 OR %5 ORDER BY %6, %7")
                 .arg(columnas.join(", "), b.NombreSql(kClientes), Contiene(b, col("Nombre")),
                      Contiene(b, col("Direccion")), Contiene(b, col("Telefono2")), orden,
                      col("Numero")));
    q.ParamByName(QStringLiteral("texto")).SetAsString(texto.toLower());
    q.Open();
    return !q.IsEmpty();
}
