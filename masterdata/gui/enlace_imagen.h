#pragma once
// A picture label tied to a text field that holds the full path of a picture file: the label
// shows the file when it exists (centred, keeping its proportions) and nothing otherwise.

#include <QLabel>

#include "platform/db/gui/enlace_campo.h"

class TEnlaceImagen : public TEnlaceCampo {
    Q_OBJECT
  public:
    TEnlaceImagen(QLabel* imagen, TDataSet* ds, const QString& campo);

    // Stores the path in the field (the file is not copied); false when refused, and the user
    // was told why.
    bool Poner(const QString& ruta);
    // Empties the field; the file stays where it is.
    bool Quitar();

  protected:
    void MostrarValor(TCampo* campo, bool editando) override;

  private:
    QLabel* imagen_;
};
