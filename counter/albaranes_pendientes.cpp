#include "counter/albaranes_pendientes.h"

#include <QSqlQuery>

#include "platform/db/base_datos.h"

namespace {

const QString kTickets = QStringLiteral("Tickets.DB");
const QString kLineas = QStringLiteral("Lineas.DB");

}  // namespace

QVector<AlbaranPendiente> AlbaranesPendientes(TBaseDatos& empresa, qint64 cliente,
                                              const MonedaTicket& moneda) {
    const auto t = [&](const char* c) { return "t." + empresa.NombreSql(kTickets, c); };
    const auto l = [&](const char* c) { return "l." + empresa.NombreSql(kLineas, c); };
    // The amounts are compared here as the ticket shows them, which SQL cannot round the
    // decimal way: the query gives each ticket with lines, and whether one is undelivered.
    const QString sql =
        QStringLiteral(
            "SELECT %1, %2, %3, %4, %5, %6, MAX(CASE WHEN %7 IS NULL THEN 1 ELSE 0 END) "
            "FROM %8 t JOIN %9 l ON %10 = %1 WHERE %2 = ? "
            "GROUP BY %1, %2, %3, %4, %5, %6 ORDER BY %1")
            .arg(t("Ticket"), t("Cliente"), t("Nombre"), t("Fecha"), t("Total"), t("Entregado"),
                 l("Entregado"), empresa.NombreSql(kTickets), empresa.NombreSql(kLineas))
            .arg(l("Ticket"));
    QSqlQuery& q = empresa.Ejecutar(sql, {cliente}, kTickets);
    QVector<AlbaranPendiente> r;
    while (q.next()) {
        const bool sinEntregar = q.value(6).toInt() != 0;
        // An empty amount is no money: a ticket with a total and nothing paid is unpaid.
        const bool pagado =
            MismoImporteTicket(q.value(4).toDouble(), q.value(5).toDouble(), moneda);
        if (!sinEntregar && pagado) continue;
        r.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                     q.value(3).toDate()});
    }
    q.finish();
    return r;
}
