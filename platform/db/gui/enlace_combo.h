#pragma once
// A combo box tied to a field: the user picks one of the items (or types, when the combo is
// editable); each item stores its value in the field, the item's own text unless a value is
// given with it (addItem(text, value)).

#include <QComboBox>

#include "platform/db/gui/enlace_campo.h"

class TEnlaceCombo : public TEnlaceCampo {
    Q_OBJECT
  public:
    TEnlaceCombo(QComboBox* combo, TDataSet* ds, const QString& campo);

  protected:
    void MostrarValor(TCampo* campo, bool editando) override;

  private:
    QString ValorDe(int i) const;
    QComboBox* combo_;
};
