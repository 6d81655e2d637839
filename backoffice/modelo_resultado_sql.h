#pragma once
// A query's rows for the SQL editor's grid, shown as the program shows values: dates
// "dd/mm/yyyy", numbers in the Spanish form. The raw values stay under Qt::EditRole.

#include <QSqlQueryModel>

class TModeloResultadoSql : public QSqlQueryModel {
    Q_OBJECT
  public:
    using QSqlQueryModel::QSqlQueryModel;

    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
};
