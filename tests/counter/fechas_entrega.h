#pragma once
// The delivery dates of a ticket's lines as stored, in line order ("" for none, ISO dates).

#include <gtest/gtest.h>

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

#include "platform/db/base_datos.h"

inline QStringList FechasEntrega(TBaseDatos& empresa, int ticket) {
    QStringList l;
    QSqlQuery q(empresa.Conexion());
    EXPECT_TRUE(q.exec(
        QString("SELECT Entregado FROM Lineas WHERE Ticket = %1 ORDER BY Linea").arg(ticket)));
    while (q.next())
        l << (q.value(0).isNull() ? QString() : q.value(0).toDate().toString(Qt::ISODate));
    return l;
}
