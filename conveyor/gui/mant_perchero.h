#pragma once
// "Perchero": the motorised conveyor brings a typed hanger to the counter, or goes back to its
// first hanger (homing every conveyor). Opened from the ticket window while the conveyor is in
// use.

#include "app/gui/dialogo_enter_siguiente.h"

class QPushButton;
class QSpinBox;

class TMantPerchero final : public TDialogoEnterSiguiente {
    Q_OBJECT
  public:
    explicit TMantPerchero(QWidget* parent = nullptr);

  public slots:
    void bIrClick();
    void bCeroClick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QSpinBox* ePercha_;
    QPushButton* bIr_;
    QPushButton* bCero_;
};
