#pragma once
// The look-up dialog of an editor's code field (the article's family and store): a grid over the
// code table; "&Aceptar" or a double click chooses its current row, "&Cerrar" or Esc nothing.

#include <QDialog>

#include "masterdata/descripcion_maestro.h"

class TTabla;

class TBuscarCodigo : public QDialog {
    Q_OBJECT
  public:
    TBuscarCodigo(const QString& titulo, TTabla* tabla, const QList<ColumnaMaestro>& columnas,
                  QWidget* parent = nullptr);
};
