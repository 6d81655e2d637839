#pragma once
// One engine connection: the company database ("Nadrel", re-pointed when a company opens) or the
// shared one ("NadreDatos"). It knows the table catalogue, so its datasets get their fields from
// it and names from outside are checked against it; it runs the transactions and keeps the
// prepared statements of its datasets.

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <list>

#include "platform/db/conexion.h"
#include "platform/db/tabladef.h"

class TDataSet;
class TSesion;
struct sqlite3;
struct sqlite3_stmt;

class TBaseDatos {
  public:
    TBaseDatos(TSesion* sesion, const QString& nombre);
    ~TBaseDatos();
    TBaseDatos(const TBaseDatos&) = delete;
    TBaseDatos& operator=(const TBaseDatos&) = delete;

    const QString& Nombre() const { return nombre_; }
    TSesion* Sesion() const { return sesion_; }

    // Connects to the engine; an open connection is closed first, with its datasets.
    // Throws EErrorBD (cannot open) with the engine's message.
    void Conectar(const ParametrosConexion& p);
    // Closes every dataset of this database and the connection.
    void Desconectar();
    bool Conectado() const { return conectado_; }
    const ParametrosConexion& Parametros() const { return parametros_; }
    Motor MotorBD() const { return parametros_.motor; }
    QSqlDatabase Conexion() const;

    // The catalogue of the tables this database holds (not owned; must outlive the database).
    void EstablecerTablas(const QList<TablaDef>* tablas) { tablas_ = tablas; }
    const QList<TablaDef>* Tablas() const { return tablas_; }
    // A table by the program's name, ignoring case and the extension: "COLORES.DB" finds
    // "Colores.DB". nullptr when the catalogue has none.
    const TablaDef* Tabla(const QString& nombre) const;
    // The quoted SQL name of a catalogue table or of one of its columns; throws EErrorBD when
    // the catalogue does not hold it (names from outside never reach the SQL unchecked).
    QString NombreSql(const QString& tabla) const;
    QString NombreSql(const QString& tabla, const QString& columna) const;

    void IniciarTransaccion();
    void Commit();
    void Rollback();
    bool EnTransaccion() const { return enTransaccion_; }
    // Runs `f` in a transaction of its own, or inside a savepoint of the caller's transaction;
    // rolls back and rethrows when `f` throws.
    void EnTransaccionPropia(const std::function<void()>& f);
    // Inside a transaction: waits until no other station's transaction holds the lock named by
    // `ambito` and `valor`, and holds it until this one ends, so that a check and the write it
    // allows are never interleaved with another station's. SQLite needs nothing more, since its
    // transactions take the write lock as they begin. Throws EErrorBD outside a transaction.
    void BloquearEnTransaccion(const QString& ambito, int valor);

    // Adds one to the counter `columnaContador` of the row whose `columnaClave` is `valorClave`
    // in one statement, inside a transaction, and returns the new value: two stations never
    // draw the same number. A missing row is an EErrorBD.
    qint64 SiguienteContador(const QString& tabla, const QString& columnaContador,
                             const QString& columnaClave, const QVariant& valorClave);
    // Inserts a seed row unless a row with its key is already there (another station may be
    // seeding at the same moment); true when this call inserted it.
    bool InsertarSemilla(const QString& tabla, const QVariantMap& valores);

    // A prepared statement for this SQL, kept for reuse; the positional values are bound and it
    // is run. Throws EErrorBD on failure, with `contexto` in the message.
    QSqlQuery& Ejecutar(const QString& sql, const QVariantList& valores, const QString& contexto);
    // Runs SQL text once (no values); throws EErrorBD.
    void EjecutarDirecto(const QString& sql, const QString& contexto);

    // SQLite: runs a SELECT of this database straight on the engine's statement (kept for
    // reuse), handing each row to `fila`, and leaves the statement reset, so that it holds no
    // read snapshot afterwards. The dataset walks read their windows so, without a Qt value
    // per column in between. Throws EErrorBD as Ejecutar does.
    void LeerSqlite(const QString& sql, const QVariantList& valores, const QString& contexto,
                    const std::function<void(sqlite3_stmt*)>& fila);

    // The datasets of this database, in creation order.
    const QList<TDataSet*>& DataSets() const { return datasets_; }

  private:
    friend class TDataSet;
    void Registrar(TDataSet* ds);
    void Olvidar(TDataSet* ds);
    void CerrarDataSets();
    QSqlQuery* Preparada(const QString& sql, QSqlError* error);
    sqlite3* Sqlite() const;
    void SoltarSentenciasSqlite();

    TSesion* sesion_;
    QString nombre_;
    QString conexion_;
    ParametrosConexion parametros_;
    bool conectado_ = false;
    bool enTransaccion_ = false;
    int puntos_ = 0;
    const QList<TablaDef>* tablas_ = nullptr;
    QList<TDataSet*> datasets_;
    // Prepared statements, the most recently used first.
    std::list<std::pair<QString, QSqlQuery>> preparadas_;
    QHash<QString, std::list<std::pair<QString, QSqlQuery>>::iterator> indicePreparadas_;
    QHash<QString, sqlite3_stmt*> sentenciasSqlite_;
};
