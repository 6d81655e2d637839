#pragma once
// The line grid of the touch sale over the sale's lines in memory: "Referencia",
// "Descripción", "Color", "Observaciones", "Cantidad", "Precio", "Total", "Tipo" and "Resguardo",
// read-only (the sale's commands change the lines). Amounts in the money display, tags with one
// decimal, types by their names.

#include <QAbstractTableModel>

class TVentaTactil;

class TModeloVentaTactil : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TModeloVentaTactil(const TVentaTactil& venta, QObject* padre = nullptr);

    // The sale's lines changed.
    void Refrescar();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

  private:
    const TVentaTactil& venta_;
};
