#pragma once
// The catalogue of every table of the program: the 29 tables of each company database and the
// 4 tables of the shared database, in the order they are created. It is the only place a table
// is described: the SQL of both engines, the datasets' field sizes and the table-definition
// files are made from it.

#include <QList>
#include <QString>

#include "platform/db/tabladef.h"

// The company tables, in the order of creation.
const QList<TablaDef>& TablasEmpresa();
// The shared tables, in the order of creation.
const QList<TablaDef>& TablasGenerales();

// The table of that name in the list, ignoring case and a ".DB" extension ("tickets",
// "TICKETS.DB" and "Tickets.db" all find "Tickets.DB"); nullptr when there is none.
const TablaDef* BuscarTabla(const QList<TablaDef>& tablas, const QString& nombre);
const TablaDef* TablaEmpresa(const QString& nombre);
const TablaDef* TablaGeneral(const QString& nombre);
