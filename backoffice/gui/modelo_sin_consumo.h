#pragma once
// The grid's view of the customers without purchases: one row per customer, read from the list
// the search gave, so that a result of tens of thousands of customers costs no widget per cell.

#include <QAbstractTableModel>
#include <QList>

#include "backoffice/clientes_sin_consumo.h"

class TModeloSinConsumo : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void Poner(const QList<ClienteSinConsumo>& filas);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

  private:
    QList<ClienteSinConsumo> filas_;
};
