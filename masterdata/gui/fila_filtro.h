#pragma once
// The filter row of a list: one edit over each column of the grid, following the columns as
// the user widens, moves or hides them and as a stored layout comes back. When the user pauses
// in his typing, the grid's dataset keeps only the rows whose text columns hold the typed text,
// ignoring case and accents (a "%" or "_" typed is looked for as itself; see kContiene), and
// whose other columns equal the value typed. Emptying every edit brings every row back; the
// dataset gets its own filter back when the row goes.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/db/dataset.h"

class QLineEdit;
class QTableView;
class QTimer;
class TModeloDataSet;

class TFilaFiltro : public QWidget {
    Q_OBJECT
  public:
    // `rejilla` shows a TModeloDataSet; its edits are named "Filtro" + the column's field.
    TFilaFiltro(QTableView* rejilla, QWidget* parent = nullptr);
    ~TFilaFiltro() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void Colocar();
    // Once the events now pending are handled.
    void ColocarLuego();
    // One edit for each column the grid has now.
    void Ajustar();
    void Aplicar();

    QTableView* rejilla_;
    TModeloDataSet* modelo_;
    QPointer<TDataSet> ds_;
    QList<QLineEdit*> edits_;
    QTimer* pausa_;
    // The dataset's own filter, kept under the typed one.
    QList<CondicionFiltro> base_;
    bool baseFiltrada_;
    bool colocarPendiente_ = false;
};
