#include "counter/busqueda_tactil.h"

#include "counter/textos_mostrador.h"
#include "platform/db/base_datos.h"
#include "platform/db/consulta.h"
#include "platform/db/objetos_busqueda.h"
#include "platform/texto/plegado.h"

namespace {

const QString kTickets = QStringLiteral("Tickets.DB");
const QString kClientes = QStringLiteral("Clientes.DB");
const QString kLineas = QStringLiteral("Lineas.DB");

// `columna` (SQL) holds the text bound, folded, to :texto, whatever the letter case and the
// accents of either (the on-screen keyboard has no accented letters), with every character
// standing for itself.
QString Contiene(TBaseDatos& b, const QString& columna) {
    const QString plegada = ObjetosBusqueda::Plegada(b.MotorBD(), columna);
    return b.MotorBD() == Motor::PostgreSQL ? QStringLiteral("strpos(%1, :texto) > 0").arg(plegada)
                                            : QStringLiteral("instr(%1, :texto) > 0").arg(plegada);
}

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
                Contiene(b, modo == ModoBusquedaTactil::Nombre ? tic("Nombre") : cli("Telefono2"));
        orden = tic("Nombre") +
                (b.MotorBD() == Motor::PostgreSQL ? QStringLiteral(" COLLATE public.%1")
                                                  : QStringLiteral(" COLLATE %1"))
                    .arg(QLatin1String(kColacionEs)) +
                QStringLiteral(", ") + orden;
    }
    q.Close();
    // One ticket's lines are looked at by its number; for many tickets the undelivered lines
    // are read once, as a set of tickets, rather than probed ticket by ticket, so that years of
    // delivered tickets cost one pass over the lines.
    const QString lineas =
        QStringLiteral("SELECT l.%1 FROM %2 l WHERE l.%3 IS NULL")
            .arg(b.NombreSql(kLineas, QStringLiteral("Ticket")), b.NombreSql(kLineas),
                 b.NombreSql(kLineas, QStringLiteral("Entregado")));
    const QString pendiente =
        ticket ? QStringLiteral("EXISTS (%1 AND l.%2 = %3)")
                     .arg(lineas, b.NombreSql(kLineas, QStringLiteral("Ticket")), tic("Ticket"))
               : QStringLiteral("%1 IN (%2)").arg(tic("Ticket"), lineas);
    q.SetSQL(QStringLiteral("SELECT a.*, %1 AS telefono, %2 AS telefono2 FROM %3 a "
                            "LEFT JOIN %4 b ON %5 = %6 WHERE %7%8 ORDER BY %9")
                 .arg(cli("Telefono"), cli("Telefono2"), b.NombreSql(kTickets),
                      b.NombreSql(kClientes), cli("Numero"), tic("Cliente"), pendiente, condicion,
                      orden));
    if (ticket) q.ParamByName(QStringLiteral("ticket")).SetAsFloat(double(*ticket));
    if (!condicion.isEmpty() && modo != ModoBusquedaTactil::Numero)
        q.ParamByName(QStringLiteral("texto")).SetAsString(PlegarTexto(texto));
    q.Open();
    return std::nullopt;
}
