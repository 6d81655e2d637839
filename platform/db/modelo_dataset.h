#pragma once
// A table model over a dataset for the grids. It shows a run of consecutive rows of the
// dataset's order around its current row: the rows the dataset's cursor has read, and more read
// by their keys as the user scrolls (Qt's fetchMore below, LeerAntes above), so that no grid
// needs a count or a row number and a table of a million rows opens, scrolls and goes to its end
// as fast as one of a hundred. The current row is followed by its key; when the dataset moves
// far (to its end, to a row found), the run starts again around it. The row being inserted
// appears, the row being edited shows the typed values. Editing a cell edits the dataset's row
// through the field's SetText; the post happens when the dataset posts (another row, the
// window's command). The model holds the dataset weakly: a dataset freed before it leaves the
// model empty, and nothing of it is read again.

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "platform/db/dataset.h"

class TModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TModeloDataSet(TDataSet* ds, QObject* padre = nullptr);

    TDataSet* DataSet() const { return ds_; }  // null once the dataset is gone
    // The fields shown, in order; empty means every visible field.
    void SetCampos(const QStringList& campos);
    TCampo* CampoDeColumna(int columna) const;
    int ColumnaDeCampo(const QString& campo) const;  // -1 when not shown

    // The row of the dataset's current record (-1 when there is none).
    int FilaActual() const { return filaActual_; }

    // Rows of the dataset before the first one shown: LeerAntes puts a block of them on top
    // and returns how many.
    bool PuedeLeerAntes() const;
    int LeerAntes();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

  public slots:
    // Makes that row the dataset's current one (a pending edit is posted first); false when
    // the dataset refused, and the user was told why.
    bool SeleccionarFila(int fila);

  signals:
    void FilaActualCambiada(int fila);

  private:
    static constexpr int kBloque = 100;

    void Recargar();
    void Estado_Cambiado();
    void Fila_Cambiada();
    void Campo_Cambiado();
    void ElegirCampos();
    // The run around the dataset's current row, from the rows its cursor holds.
    void Cargar();
    void Indexar();
    // Adds the cursor's rows that follow the run's last row or precede its first, when the
    // cursor moved just past either end; true when it did.
    bool Extender();
    void Anadir(const QVector<Fila>& filas, bool alFinal);
    // Reads a block after the last row shown (or before the first) and adds it.
    int LeerBloque(bool alFinal);
    // Ends a change of the rows (endResetModel ...) with the views told of it.
    void Terminar(const std::function<void()>& fin);
    int Buscar(const TBookmark& id) const;
    int FilaInsercion() const;  // where the row being inserted shows; -1 when none
    Fila* FilaEn(int fila) const;
    bool EsFilaEditada(int fila) const;

    QPointer<TDataSet> ds_;
    QStringList nombres_;
    QList<TCampo*> campos_;
    mutable QVector<Fila> filas_;
    QHash<QString, int> posiciones_;  // a row's identity -> its row in filas_
    bool alPrincipio_ = true;         // filas_ starts at the dataset's first row
    bool alFinal_ = true;             // and ends at its last
    int filaActual_ = -1;
    int filaInsercion_ = -1;
    bool insertando_ = false;  // the inserted row is counted in rowCount
    int avisando_ = 0;         // the views are being told of a change
};
