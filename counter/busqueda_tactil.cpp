#include "counter/busqueda_tactil.h"

#include "counter/clientes_tactil.h"
#include "counter/textos_mostrador.h"
#include "platform/db/base_datos.h"
#include "platform/db/consulta.h"

namespace {

const QString kTickets = QStringLiteral("Tickets.DB");
const QString kClientes = QStringLiteral("Clientes.DB");
const QString kLineas = QStringLiteral("Lineas.DB");

}  // namespace

TDataSet* CrearBusquedaTicketsTactil(TBaseDatos* empresa, QObject* propietario) {
    auto* q = new TConsulta(empresa, propietario);
    q->setObjectName(QStringLiteral("qTicket"));
    return q;
}

std::optional<QString> BuscarTicketsTactil(TDataSet& busqueda, ModoBusquedaTactil modo,
                                           const QString& texto) {
    auto& q = static_cast<TConsulta&>(busqueda);
    TBaseDatos& b = *q.Database();
    const auto tic = [&](const char* c) { return QStringLiteral("a.") + b.NombreSql(kTickets, c); };
    const auto cli = [&](const char* c) {
        return QStringLiteral("b.") + b.NombreSql(kClientes, c);
    };
    const QString numero = texto.trimmed();
    std::optional<qint64> ticket;
    if (modo == ModoBusquedaTactil::Numero && !numero.isEmpty()) {
        bool ok = false;
        ticket = numero.toLongLong(&ok);
        if (!ok) return TextosMostrador::tr(" «%1» no es un número de albarán ").arg(numero);
    }

    QString condicion;
    QString orden = tic("Ticket");
    if (modo == ModoBusquedaTactil::Numero) {
        if (ticket) condicion = QStringLiteral(" AND %1 = :ticket").arg(tic("Ticket"));
    } else {
        // Every name holds the empty text.
        if (!texto.isEmpty())
            condicion =
                QStringLiteral(" AND ") +
                CondicionContieneTactil(
                    b, modo == ModoBusquedaTactil::Nombre ? tic("Nombre") : cli("Telefono2"),
                    QStringLiteral("texto"));
        orden = tic("Nombre") +
                (b.MotorBD() == Motor::PostgreSQL ? QStringLiteral(" COLLATE public.%1")
                                                  : QStringLiteral(" COLLATE %1"))
                    .arg(QLatin1String(kColacionEs)) +
                QStringLiteral(", ") + orden;
    }
    q.Close();
    q.SetSQL(QStringLiteral("SELECT a.*, %1 AS telefono, %2 AS telefono2 FROM %3 a "
                            "LEFT JOIN %4 b ON %5 = %6 "
                            "WHERE EXISTS (SELECT 1 FROM %7 l WHERE l.%8 = %9 AND l.%10 IS NULL)"
                            "%11 ORDER BY %12")
                 .arg(cli("Telefono"), cli("Telefono2"), b.NombreSql(kTickets),
                      b.NombreSql(kClientes), cli("Numero"), tic("Cliente"), b.NombreSql(kLineas),
                      b.NombreSql(kLineas, QStringLiteral("Ticket")), tic("Ticket"),
                      b.NombreSql(kLineas, QStringLiteral("Entregado")), condicion, orden));
    if (ticket) q.ParamByName(QStringLiteral("ticket")).SetAsFloat(double(*ticket));
    if (!condicion.isEmpty() && modo != ModoBusquedaTactil::Numero)
        q.ParamByName(QStringLiteral("texto")).SetAsString(texto.toLower());
    q.Open();
    return std::nullopt;
}
