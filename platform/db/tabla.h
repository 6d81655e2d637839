#pragma once
// A table of the catalogue in an index order. The rows are read a window at a time with keyset
// queries over the order columns (ties broken by the row's identity), so the cursor costs the
// same on a table of a thousand rows and on one of a million; a locate or a find is one indexed
// query; a post checks the values the row had when the edit began, so that another station's
// change is never overwritten.
//
// Typed-text searches (the filter's kContiene and SetBusqueda) read through the table's search
// objects when it has them (ObjetosBusqueda). On SQLite a table in the order of its integer key
// walks the folded copy's matches in that order; otherwise a search whose index gives few rows
// reads those and orders them, and one that gives many reads the order and keeps the rows that
// match. PostgreSQL's planner makes the same choice from its statistics.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/conexion.h"
#include "platform/db/dataset.h"

class QSqlQuery;

class TTabla : public TDataSet {
    Q_OBJECT
  public:
    explicit TTabla(TBaseDatos* base, QObject* propietario = nullptr);

    // The table by the program's name ("COLORES.DB"); its fields come from the catalogue.
    void SetTableName(const QString& nombre);
    QString TableName() const { return nombre_; }
    const TablaDef* Definicion() const { return def_; }

    // The order: a named index of the table, or fields ("Ticket;Linea"); neither means the
    // primary key. Changing it keeps the current row.
    void SetIndexName(const QString& indice);
    QString IndexName() const { return indice_; }
    void SetIndexFieldNames(const QString& campos);
    QString IndexFieldNames() const { return camposIndice_; }
    QStringList CamposOrden() const;  // the fields of the current order

    // The row whose first order fields hold these values (the index's own letter case rule),
    // among every row of the table (of the master's rows, for a detail) whatever the filter and
    // range: a find by key never depends on where another window left a shared table. The row
    // becomes current even where the filter or range would hide it; a move from it goes back to
    // the rows they keep.
    bool FindKey(const QVariantList& valores);
    // Only rows whose first order fields lie between the two keys (both included); a NULL
    // end leaves that side open.
    void SetRange(const QVariantList& desde, const QVariantList& hasta);
    void CancelRange();

    // The typed-text search of a window, kept apart from the filter (a filter row over the same
    // dataset adds its own terms): only the rows in which any of the text fields `campos` holds
    // `texto` as kContiene compares it, and that meet `ademas`. An empty text searches nothing.
    // Reads again from the first row.
    void SetBusqueda(const QStringList& campos, const QString& texto,
                     const QList<CondicionFiltro>& ademas = {});

    // Follows `maestro`: only rows whose first order fields equal the master's `campos` ("A;B")
    // in its current row (or in the row it is inserting); new rows take those values.
    void SetMasterSource(TDataSet* maestro, const QString& campos);
    TDataSet* MasterSource() const { return Maestro(); }
    QString MasterFields() const { return camposMaestro_; }

  protected:
    void PrepararApertura() override;
    QVector<Fila> LeerDesdeInicio(int n) override;
    QVector<Fila> LeerDesdeFin(int n) override;
    QVector<Fila> LeerTras(const Fila& ref, int n) override;
    QVector<Fila> LeerAntes(const Fila& ref, int n) override;
    std::optional<Fila> LeerFila(const QVariantList& id, bool enVista) override;
    qint64 ContarFilas() override;
    qint64 PosicionDe(const Fila& f) override;
    std::optional<Fila> BuscarFila(const QList<CondicionBusqueda>& c, bool enVista) override;
    bool SoloLectura() const override { return false; }
    void InsertarFila(Fila& f) override;
    void ActualizarFila(Fila& f, const Fila& original) override;
    void BorrarFila(const Fila& f) override;
    void LlenarEnlaceMaestro(Fila& f) override;
    void MaestroCambiado(bool forzar) override;
    void RehacerVista() override { PrepararVista(); }

  private:
    struct ColOrden {
        QString expr;   // the column with its collation
        QString marca;  // the placeholder its values take
        int campo;      // the data field, or -1 for the row id
    };
    struct Trozo {
        QString sql;
        QVariantList valores;
    };
    // A typed-text term: any of the fields holds the folded text.
    struct TextoBuscado {
        QVector<int> campos;
        QString plegado;
    };
    // Where the rows of the view are read from: the table, or the table joined to the rows a
    // search index gives, with the terms the join needs.
    struct Fuente {
        Trozo desde;
        QList<Trozo> donde;
    };

    void CrearCampos();
    void PrepararOrden();
    void PrepararVista();
    void CambiarOrden();
    static QString Ordenar(const QVector<ColOrden>& orden, bool descendente);  // ORDER BY's list
    QString Col(int campo) const;  // qualified by the table, for reading
    QString ColSinMayusculas(int campo) const;
    QVariant Sql(int campo, const QVariant& tipado) const;
    QVariant ValorOrden(const Fila& f, int k) const;
    Trozo IdIgual(const QVariantList& id) const;
    QList<Trozo> Trozos(const Fila& ref, bool tras) const;
    // The view's rows that meet `condiciones`, in the order, at most `limite`. `trozosVista`:
    // how many of the view's first pieces apply (the master's come first), the rows read from
    // the table itself; all of them, read through `fuente_`, when negative.
    QVector<Fila> Consultar(const QList<Trozo>& condiciones, bool descendente, int limite,
                            int trozosVista = -1);
    QString Donde(const QList<Trozo>& condiciones, QVariantList* valores,
                  int trozosVista = -1) const;
    Fila LeerDe(QSqlQuery& q) const;
    QVariantList ValoresMaestro() const;
    Trozo Lexico(int k, const QVariantList& valores, bool desde) const;
    QList<TextoBuscado> Textos(const QList<CondicionFiltro>& condiciones) const;
    Trozo FiltroTexto(const TextoBuscado& t) const;
    void ElegirFuente(const QList<TextoBuscado>& textos);
    bool OrdenDeFila() const;
    qint64 Contar(const QString& sql, const QVariantList& valores);

    QString nombre_;
    const TablaDef* def_ = nullptr;
    const TablaDef* defCampos_ = nullptr;
    QString indice_;
    QString camposIndice_;
    QString camposMaestro_;
    QVariantList ultimoMaestro_;
    bool hayRango_ = false;
    QVariantList desde_, hasta_;
    QStringList busquedaCampos_;
    QString busquedaTexto_;
    QList<CondicionFiltro> busquedaAdemas_;

    // Worked out when the table opens or its order changes.
    Motor motor_ = Motor::SQLite;
    QString tablaSql_;
    QString columnas_;  // the select list, qualified by the table
    QString retorno_;   // the same for RETURNING, unqualified
    int primeraColumna_ = 0;
    QVector<int> camposId_;  // PostgreSQL: the primary key's fields
    QVector<bool> admiteNulo_;
    bool conBusqueda_ = false;  // SQLite: the table's search objects are there
    // The index order, and the order the rows are read in (the same, or the search index's).
    QVector<ColOrden> ordenIndice_;
    QVector<ColOrden> orden_;
    int camposOrden_ = 0;  // how many order columns are fields of the index
    QString ordenAsc_, ordenDesc_;
    QString indiceAsc_, indiceDesc_;  // the same for the index order
    QList<Trozo> vista_;
    int trozosMaestro_ = 0;  // the view's first pieces that follow the master
    Fuente fuente_;
};
