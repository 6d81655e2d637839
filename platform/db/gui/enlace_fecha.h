#pragma once
// A date edit tied to a date field, shown "dd/MM/yyyy"; the lowest date of the box stands
// for an empty field and shows blank.

#include <QDateEdit>

#include "platform/db/gui/enlace_campo.h"

class TEnlaceFecha : public TEnlaceCampo {
    Q_OBJECT
  public:
    TEnlaceFecha(QDateEdit* fecha, TDataSet* ds, const QString& campo);

  protected:
    void MostrarValor(TCampo* campo, bool editando) override;

  private:
    QDateEdit* fecha_;
};
