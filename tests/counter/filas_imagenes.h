#pragma once
// The names the picture rows of a ticket hold, in the order they were added.

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/db/base_datos.h"

inline QStringList FilasImagenes(TBaseDatos& empresa, qint64 ticket) {
    QStringList l;
    QSqlQuery q(empresa.Conexion());
    EXPECT_TRUE(
        q.exec(QString("SELECT Imagen FROM Imagenes WHERE Ticket = %1 ORDER BY Id").arg(ticket)));
    while (q.next()) l << q.value(0).toString();
    return l;
}
