#pragma once
// The grid model of a list window: the columns of its description, captioned by it, whatever
// labels the shared dataset's fields carry.

#include <QList>

#include "masterdata/descripcion_maestro.h"
#include "platform/db/modelo_dataset.h"

class TModeloMaestro : public TModeloDataSet {
    Q_OBJECT
  public:
    TModeloMaestro(TDataSet* ds, const QList<ColumnaMaestro>& columnas, QObject* padre = nullptr);

    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

  private:
    QList<ColumnaMaestro> columnas_;
};
