#pragma once
// The search objects of a table: what serves its typed-text searches, derived from the columns
// the catalogue names as searched (TablaDef::camposBusqueda) and kept apart from the table's own
// definition, so that a table compared with its definition never sees them.
//   SQLite: an FTS5 table "<table>__texto" with the trigram tokenizer over the folded copy of
//   those columns (its columns named as the table's, its rows by the table's row ids), kept in
//   step by three triggers on the table; and an index of each folded column, for the texts
//   shorter than three characters.
//   PostgreSQL (extension pg_trgm): a GIN trigram index and a btree index of each folded column.
// On both engines, an index of each field searched by its whole value (camposBusquedaValor).
// Folded is lower case without accents (PlegarTexto), through the engine's function kPlegadoEs,
// which every connection of the program has.
//
// VACUUM renumbers the rows of a SQLite table without an integer key: its search objects must
// then be made again (drop the FTS5 table and open the database).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/db/conexion.h"
#include "platform/db/tabladef.h"

namespace ObjetosBusqueda {

// Their names: the table's SQL name, two underscores and what they are. Whatever compares a
// table with its definition leaves out the objects EsObjetoDeBusqueda names.
QString TablaTexto(const TablaDef& t);
QString IndicePlegado(const TablaDef& t, const QString& campo);
QString IndiceTrigramas(const TablaDef& t, const QString& campo);
QString IndiceValor(const TablaDef& t, const QString& campo);
bool EsObjetoDeBusqueda(const QString& tabla, const QString& nombre);

// The folded form of an SQL expression (a quoted column) on the engine.
QString Plegada(Motor m, const QString& expresion);

// The statements that make every search object of the table, the folded copy filled from the
// rows the table has. Empty for a table without searched fields.
QStringList SqlCrear(const TablaDef& t, Motor m);

// Whether every search object of the table is there, as the catalogue describes it now.
bool Completos(QSqlDatabase& db, const TablaDef& t);

// Makes the table's search objects when any is missing or was made for other columns, in one
// transaction. False with the engine's message (PostgreSQL without the extension pg_trgm, or a
// user who may not create it).
bool Crear(QSqlDatabase& db, const TablaDef& t, QString* error);

// Makes them again from the table's rows, whatever there is of them, inside the caller's
// transaction: what an earlier making left goes first (SQLite's folded copy outlives the table
// it was made for, and names its rows by row ids). For a table made again under its own name
// with its rows copied. False with the engine's message; the caller rolls back what it did.
bool Rehacer(QSqlDatabase& db, const TablaDef& t, QString* error);

}  // namespace ObjetosBusqueda
