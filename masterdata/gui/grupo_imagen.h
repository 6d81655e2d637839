#pragma once
// The picture group of an editor: the picture of the row's `Imagen` and two buttons, one to
// choose a picture file (its full path is stored, the file is not copied) and one to remove it
// from the row (the file is not deleted).

#include <QGroupBox>

#include <functional>

class TDataSet;
class TEnlaceImagen;

class TGrupoImagen : public QGroupBox {
    Q_OBJECT
  public:
    // Asks the user for a picture file with the filter; empty when he chose none.
    using Eleccion = std::function<QString(QWidget* dueno, const QString& filtro)>;

    TGrupoImagen(TDataSet* ds, const QString& campo, QWidget* parent = nullptr);

    // The picture-file dialog; by default the platform's open-file dialog.
    void SetEleccion(Eleccion e) { eleccion_ = std::move(e); }

  private:
    void Elegir();

    TEnlaceImagen* enlace_;
    Eleccion eleccion_;
};
