#pragma once
// Paints every cell of a grid row on the background its rule gives for the row; an invalid
// colour keeps the grid's own. The selected row keeps the selection colour.

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class TDelegadoColorFila : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // The background of the row of `i`.
    using Regla = std::function<QColor(const QModelIndex& i)>;

    TDelegadoColorFila(Regla regla, QObject* padre);

    QColor ColorDe(const QModelIndex& i) const { return regla_(i); }

  protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& i) const override;

  private:
    Regla regla_;
};
