#pragma once
// The generated company of the benchmarks: tickets of five garment lines each, written with bare
// SQLite into the tables "Tickets" and "Lineas", naming only the columns that the program's
// tables and the benchmarks' own smaller ones both have.

#include <sqlite3.h>

#include <QString>

// Runs SQL text; a failure ends the benchmark with the engine's message.
void Exec(sqlite3* db, const char* sql);
// Opens a database file as the program does: WAL journal, full sync, a busy timeout, and the
// Spanish collation and the functions that the program's indexes and triggers name.
sqlite3* AbrirC(const QString& fichero);
// Runs a prepared statement that returns no rows and resets it; a failure ends the benchmark
// with the engine's message.
void Paso(sqlite3* db, sqlite3_stmt* s);
// Tickets 1 to `tickets` with five lines each (ticket i has the tags i,0 to i,4), in one
// transaction.
void RellenarTickets(sqlite3* db, int tickets);
// A company with `tickets` tickets of five lines each in the benchmarks' own smaller tables;
// the indexes are made afterwards, as a restore would.
void Generar(const QString& fichero, int tickets);
