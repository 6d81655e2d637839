#pragma once
// Creation of the tables that a database is missing, from the catalogue, on SQLite and on
// PostgreSQL. A table that exists is never changed here: structure changes belong to the table
// update.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/db/conexion.h"
#include "platform/db/tabladef.h"

class TBaseDatos;

// Told (0, n, "") first, then (i + 1, n, table file name) before each table; false stops.
using Progreso = std::function<bool(int indice, int total, const QString& nombreTabla)>;

struct FalloCreacion {
    QString tabla;    // the table's file name: "Tickets.DB"
    QString mensaje;  // the engine's message
};

struct ResultadoCreacion {
    QStringList creadas;  // file names of the tables made by this run, in order
    QList<FalloCreacion> fallos;
    // Search objects that could not be made: their tables work, and their searches read the
    // rows without an index.
    QList<FalloCreacion> sinBusqueda;

    bool Correcto() const { return fallos.isEmpty(); }
};

enum class EstadoTabla { Creada, Existente, Fallida };

// The CREATE TABLE statement of the table, then one CREATE INDEX per secondary index.
QStringList SqlCrearTabla(const TablaDef& t, Motor m);
// Its two parts: the table with its fields, key and checks under that SQL name, and the
// secondary indexes. Nothing else that may be made for the table is in them.
QString SqlTablaPropia(const TablaDef& t, Motor m, const QString& nombreSql);
QStringList SqlIndicesTabla(const TablaDef& t, Motor m);

// The SQL name of a secondary index: "<table>_<index>", unique in the database or schema.
QString NombreSqlIndice(const TablaDef& t, const IndiceDef& i);

// Whether the table exists (as a table, not a view) in the connection's database or schema.
bool ExisteTabla(QSqlDatabase& db, const QString& nombreSql);
// Whether an index of that SQL name exists in the connection's database or schema.
bool ExisteIndice(QSqlDatabase& db, const QString& nombreSql);

// Creates the table with its indexes in one transaction, keeping in the database the definition
// it was made from (the catalogue's, or the canonical text given). A table that another station
// made meanwhile counts as Existente; any other failure as Fallida, with the engine's message.
EstadoTabla CrearTabla(QSqlDatabase& db, const TablaDef& t, QString* error);
EstadoTabla CrearTabla(QSqlDatabase& db, const TablaDef& t, const QStringList& definicion,
                       QString* error);

// Creates each missing table of the list, in order, and then the search objects that any table
// of the list is missing (ObjetosBusqueda).
ResultadoCreacion CrearTablas(QSqlDatabase& db, const QList<TablaDef>& tablas,
                              const Progreso& progreso = {});

// The same for the company tables and for the shared tables.
ResultadoCreacion CrearTablasEmpresa(QSqlDatabase& db, const Progreso& progreso = {});
ResultadoCreacion CrearTablasGenerales(QSqlDatabase& db, const Progreso& progreso = {});
// The same on the connection of a database of the data layer.
ResultadoCreacion CrearTablasEmpresa(TBaseDatos& base, const Progreso& progreso = {});
ResultadoCreacion CrearTablasGenerales(TBaseDatos& base, const Progreso& progreso = {});
