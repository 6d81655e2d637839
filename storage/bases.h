#pragma once
// Where the two databases of the program live on each engine: SQLite keeps one file in every
// company folder and one in the shared folder; PostgreSQL keeps one schema per company and one
// for the shared tables, all in the same database.

#include <QString>

// The company database file: <company folder>/Nadrel.sqlite.
QString FicheroBaseEmpresa(int empresa);
// The shared database file: <shared folder>/NadreDatos.sqlite.
QString FicheroBaseGeneral();

// The company schema: the company folder's name in lower case ("emp0007").
QString EsquemaEmpresa(int empresa);
// The schema of the shared tables: "datos".
QString EsquemaGeneral();
