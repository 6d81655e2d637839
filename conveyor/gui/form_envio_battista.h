#pragma once
// "Envío datos BATTISTA": every garment hung on a hanger and not yet delivered goes to the
// external conveyor system as an order to take it in ("R"), when that link is on.

#include <QDialog>

class TDatos;

class TFormEnvioBattista final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormEnvioBattista(TDatos& datos, QWidget* parent = nullptr);

  public slots:
    // "&Aceptar": sends, and the window closes.
    void BotonCorrectoClick();

  private:
    TDatos& datos_;
};
