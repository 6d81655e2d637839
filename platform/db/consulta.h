#pragma once
// A query: SQL text with named, typed parameters (":Desde") and text macros ("%Orden") that
// take only a value from the caller's fixed list. The result is a read-only dataset with the
// same fields, hooks and navigation as a table, read a window of rows at a time.
//
// Result columns are named as the catalogue names them (PostgreSQL answers in lower case) and
// typed as declared with DefinirCampo, else as the catalogue's column of that name when every
// table agrees on its type, else as the engine reports.

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <list>
#include <memory>

#include "platform/db/dataset.h"
#include "platform/db/parametro.h"

class TConsulta : public TDataSet {
    Q_OBJECT
  public:
    explicit TConsulta(TBaseDatos* base, QObject* propietario = nullptr);
    ~TConsulta() override;

    void SetSQL(const QString& sql);
    QString SQL() const { return sql_; }
    // The parameters of the text, in order of first use.
    QStringList Params() const;
    TParametro& ParamByName(const QString& nombre);  // ignoring case; EErrorBD when absent

    // A macro and the only values it may take (the first one, or `defecto`, until set).
    void DefinirMacro(const QString& nombre, const QStringList& permitidos,
                      const QString& defecto = {});
    // Refuses (EErrorBD) a value outside the macro's list.
    void SetMacro(const QString& nombre, const QString& valor);

    // A field of the result declared before opening, so that its hooks can be set beforehand.
    TCampo& DefinirCampo(const QString& nombre, TipoCampo tipo, int tamano = 0);

    // Runs a statement that returns no rows; the rows it changed.
    int ExecSQL();

  protected:
    void PrepararApertura() override;
    void LiberarCursor() override;
    QVector<Fila> LeerDesdeInicio(int n) override;
    QVector<Fila> LeerDesdeFin(int n) override;
    QVector<Fila> LeerTras(const Fila& ref, int n) override;
    QVector<Fila> LeerAntes(const Fila& ref, int n) override;
    std::optional<Fila> LeerFila(const QVariantList& id, bool enVista) override;
    qint64 ContarFilas() override;
    qint64 PosicionDe(const Fila& f) override;
    void Reabrir() override;

  private:
    struct Macro {
        QString nombre;
        QStringList permitidos;
        QString valor;
    };

    QString TextoFinal(QVariantList* valores, bool enLinea) const;
    void Ejecutar();
    void Situarse(qint64 ordinal);
    // Runs the read of the next `n` rows of the open result into q_.
    void TraerVentana(int n);
    QVector<Fila> Leer(int n);
    void CrearCamposResultado(const QSqlRecord& r);
    TipoCampo TipoDeColumna(const QString& nombre, const QSqlField& f) const;
    bool HayFiltro() const;

    QString sql_;
    std::list<TParametro> parametros_;
    QList<Macro> macros_;

    // The open result: on SQLite a copy of its rows in a temporary table, read by row number;
    // on PostgreSQL a server cursor.
    std::unique_ptr<QSqlQuery> q_;
    QString cursor_;
    QString copia_;
    QVector<int> columnaDeCampo_;
    qint64 leidas_ = 0;  // ordinal of the next row the source gives
    bool agotada_ = false;
    bool camposResultado_ = false;
    int declarados_ = 0;  // fields declared with DefinirCampo, first among the data fields
};
