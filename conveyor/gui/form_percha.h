#pragma once
// The conveyor window ("Movimiento de Percha"): shown while a hanger is brought to the counter
// or the conveyors are homed, with the hanger sought, the one at the counter, the way the motor
// runs and the joint mark; Esc stops the conveyor. It shows the conveyor control and hands the
// other windows its operations, as the station's conveyor service; there is one, `FormPercha`,
// while the conveyor is in use.

#include <QDialog>

#include <memory>

#include "conveyor/control_percha.h"

class QLabel;
class QLineEdit;

class TFormPercha final : public QDialog, public ServicioPercha {
    Q_OBJECT
  public:
    TFormPercha(std::unique_ptr<TControlPercha> control, QWidget* propietario = nullptr);
    // Stops the motor and closes the card.
    ~TFormPercha() override;

    // Throws EApliErr with the reason when the card cannot be used.
    void AbrirTarjeta();
    RespuestaPercha IrAPercha(int n) override;
    bool BuscarCeroPercheros() override;

    TControlPercha& Control() { return *control_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Esc and the close box stop a move; the window goes when the motor has stopped.
    void reject() override;

  private:
    void Mostrar(int destino, bool activar);
    void MostrarMarcha(bool adelante, bool atras);

    std::unique_ptr<TControlPercha> control_;
    QLabel* destino_;
    QLabel* perchaActual_;
    QLabel* atras_;
    QLabel* adelante_;
    QLabel* salto_;
    QLineEdit* salidas_;
    QLineEdit* entradas_;
    QLineEdit* tecla_;
};

extern TFormPercha* FormPercha;
