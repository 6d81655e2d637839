#pragma once
// The SQL editor's connection: free SQL typed by a user runs on a connection of its own to the
// open company's database, which can reach nothing else. On SQLite it is a second connection to
// the company file with an authorizer that refuses ATTACH (and, with no database to attach,
// VACUUM INTO), pragmas that change the database, extension loading, the user's own transaction
// commands and the company's copies of the shared tables; an archive company's file is opened
// read-only and every write is refused. On PostgreSQL it logs in as a role of its own for the
// company schema, which the program's user makes when missing and which may only read and
// write that schema's tables (only read them on an archive company): the shared schema, the
// other companies and the server's files stay out of its reach, whatever the statement does.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

class TBaseDatos;

class TextosEditorSql {
    Q_DECLARE_TR_FUNCTIONS(TFormSql)
};

// How the editor runs a text: a text whose first character, once the leading blanks are gone,
// is "S" or "s" is opened as a query with rows; any other runs as a statement without result.
// An empty (or blank) text runs nothing.
enum class ClaseSentencia { Consulta, Orden };
std::optional<ClaseSentencia> ClasificarSentencia(const QString& texto);

// The role the editor logs in as on PostgreSQL for a database and a company schema.
QString RolEditorSql(const QString& baseDatos, const QString& esquema);

class TConexionSql {
  public:
    // Opens the connection for the company of `empresa`; `soloConsulta` for an archive company.
    // Throws EErrorBD with the reason when it cannot be opened.
    TConexionSql(TBaseDatos& empresa, bool soloConsulta);
    ~TConexionSql();
    TConexionSql(const TConexionSql&) = delete;
    TConexionSql& operator=(const TConexionSql&) = delete;

    bool SoloConsulta() const { return soloConsulta_; }

    // Opens the query; its rows are read as they are asked for. Throws EErrorBD.
    QSqlQuery Consultar(const QString& texto);
    // Runs the statement in a transaction of its own: all of it or, on a failure, nothing.
    // Throws EErrorBD.
    void Ejecutar(const QString& texto);

    // The answer of the SQLite authorizer for one action (its codes and names).
    int Autorizar(int accion, const char* a, const char* b, const char* base) const;

  private:
    void AbrirSqlite(TBaseDatos& empresa);
    void AbrirPostgres(TBaseDatos& empresa);
    QSqlQuery Preparar(const QString& texto);

    QString nombre_;
    bool soloConsulta_;
    // The user's statement is being run: the authorizer judges it.
    bool delUsuario_ = false;
};
