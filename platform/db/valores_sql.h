#pragma once
// How a typed field value travels to and from each engine: dates as ISO text and logicals as
// 0/1 in SQLite, native DATE, TIME and BOOLEAN in PostgreSQL.

#include <QVariant>

#include "platform/db/conexion.h"
#include "platform/db/tabladef.h"

namespace ValoresSql {
QVariant HaciaSql(Motor m, TipoCampo t, const QVariant& tipado);
QVariant DesdeSql(TipoCampo t, const QVariant& crudo);
}  // namespace ValoresSql
