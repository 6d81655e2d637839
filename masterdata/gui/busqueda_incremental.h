#pragma once
// The incremental search of a grid: letters typed while the grid has the focus move to the
// first row, in the grid's current order, whose current column starts with the text typed so
// far, ignoring case (a column that is no text must equal it). A letter that would find no row
// is not taken. Backspace takes back the last letter, Esc or any other key forgets the text.

#include <QObject>
#include <QString>

class QTableView;
class TModeloDataSet;

class TBusquedaIncremental : public QObject {
    Q_OBJECT
  public:
    // `rejilla` shows a TModeloDataSet.
    explicit TBusquedaIncremental(QTableView* rejilla);

    QString Texto() const { return texto_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    bool Buscar(const QString& texto);

    QTableView* rejilla_;
    TModeloDataSet* modelo_;
    QString texto_;
};
