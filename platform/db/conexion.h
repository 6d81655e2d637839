#pragma once
// Opening a connection to one of the two engines with the shop's settings, and the Spanish
// case-insensitive order that the indexes ask for.
//
// Naming rules both engines share: tables and columns are created with their catalogue names,
// quoted; on PostgreSQL in lower case (so that hand-written SQL with unquoted names finds them on
// both engines). A column whose name is an SQL word ("Desc") is written "desc" in double quotes
// by hand-written SQL.

#include <QSqlDatabase>
#include <QString>

enum class Motor { SQLite, PostgreSQL };

struct ParametrosConexion {
    Motor motor = Motor::SQLite;
    QString fichero;  // SQLite: the database file (its folder must exist)
    // PostgreSQL: the server and the schema that holds this database's tables. The password,
    // when the server wants one, comes from the user's ~/.pgpass, never from a settings file.
    QString host;
    int puerto = 5432;
    QString baseDatos;
    QString usuario;
    QString esquema;
};

// The name of the Spanish case-insensitive collation on both engines.
inline constexpr const char* kColacionEs = "es_ci";
// SQLite's lower() changes only A-Z; this function lowers every letter, as PostgreSQL's does.
inline constexpr const char* kMinusculasEs = "es_minusculas";
// The folded form of a text (PlegarTexto) as an SQL function of both engines: the typed-text
// searches and their indexes compare it. On PostgreSQL it lives in the schema "public".
inline constexpr const char* kPlegadoEs = "es_plegar";

// Opens (or reopens) the named connection. SQLite: WAL journal, synchronous=FULL, a busy
// timeout, and the collation and the folding function registered; a new database file gives no
// access to other users. PostgreSQL: the schema made when missing and put first on the search
// path, the collation and the folding function made when missing. On failure returns false and
// puts the engine's message in *error.
//
// Every PostgreSQL connection holds the program's lock on its schema in shared mode, so that an
// exclusive connection (below) is had only while no other connection of the program has the
// schema open; while one has it, a new connection waits as long as the busy timeout, then fails.
bool AbrirConexion(const ParametrosConexion& p, const QString& nombre, QString* error);
void CerrarConexion(const QString& nombre);

// Opens the named connection for this connection alone, as the table update needs: nobody else
// (another station, another connection of this program) may use the database until it closes.
// SQLite: the file's exclusive lock, had only while no other connection has the file open;
// PostgreSQL: the program's lock on the schema in exclusive mode. On failure returns false with
// the reason in *error, and *enUso true when the failure is that another connection has it open.
bool AbrirConexionExclusiva(const ParametrosConexion& p, const QString& nombre, QString* error,
                            bool* enUso);

// The collation and the functions of AbrirConexion on a SQLite connection opened without Qt: a
// tool that writes into a searched table needs the folding function its triggers call.
struct sqlite3;
bool RegistrarFuncionesSqlite(sqlite3* s, QString* error);

// PostgreSQL parameters from a libpq-style text "host=... port=... dbname=... user=...";
// the schema is given apart.
ParametrosConexion ParametrosPg(const QString& texto, const QString& esquema);

Motor MotorDe(const QSqlDatabase& db);

// An identifier quoted for the engine (lower-cased for PostgreSQL).
QString Citar(Motor m, const QString& identificador);

// The Spanish order ignoring case and accents ("á" with "a", "ñ" after "n"): <0, 0, >0.
int CompararEspanol(QStringView a, QStringView b);
// The key that orders as CompararEspanol does when compared code unit by code unit.
QString ClaveEspanol(QStringView s);
