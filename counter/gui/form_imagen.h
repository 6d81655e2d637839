#pragma once
// "Imagen": one picture shown large, over the whole window (which can be maximised); a click
// on the picture closes it.

#include <QDialog>
#include <QImage>

class TAreaImagen;

class TFormImagen : public QDialog {
    Q_OBJECT
  public:
    explicit TFormImagen(const QImage& imagen, QWidget* parent = nullptr);

    // Shows the picture modally.
    static void Ver(QWidget* parent, const QImage& imagen);

  private:
    TAreaImagen* imagen_;
};
