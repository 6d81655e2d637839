#pragma once
// A check box tied to a logical field, or to a text field with a "yes" and a "no" value
// ("S"/"N").

#include <QCheckBox>

#include "platform/db/gui/enlace_campo.h"

class TEnlaceCheck : public TEnlaceCampo {
    Q_OBJECT
  public:
    TEnlaceCheck(QCheckBox* check, TDataSet* ds, const QString& campo,
                 const QString& si = QStringLiteral("S"), const QString& no = QStringLiteral("N"));

  protected:
    void MostrarValor(TCampo* campo, bool editando) override;

  private:
    QCheckBox* check_;
    QString si_, no_;
};
