#pragma once
// The grid of the delivery window over its copy of the ticket's lines: "Entregado",
// "Artículo", "Descripción", "Color", "Cantidad", "Tipo", "Precio", "Total". Only the delivery
// date is typed ("dd/mm/yyyy", or cleared); a text that is no date, or a date the external
// conveyor's link keeps, is refused and the user told. The date column is painted white, the
// others in the button-face colour.

#include <QAbstractTableModel>
#include <QVector>

#include "counter/entrega_prendas.h"

class TModeloEntregas : public QAbstractTableModel {
    Q_OBJECT
  public:
    TModeloEntregas(QVector<LineaEntrega> lineas, bool enlace, QObject* padre = nullptr);

    QVector<LineaEntrega>& Lineas() { return lineas_; }
    const QVector<LineaEntrega>& Lineas() const { return lineas_; }
    // How many typed dates were refused so far.
    int Rechazos() const { return rechazos_; }
    // The copy changed as a whole: the grid shows it again.
    void Repintar();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // The column's width in characters.
    static int Ancho(int columna);

  private:
    QVector<LineaEntrega> lineas_;
    bool enlace_;
    int rechazos_ = 0;
};
