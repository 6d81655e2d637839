#pragma once
// "Por favor espere ....": the pause between two garments the conveyor brings to the counter at
// a delivery. It lists the garments of the run, those already brought painted green, and
// counts down the seconds of the station's "Tiempo Espera", closing by itself at the end or
// earlier on "&Continuar" (also Enter and Esc). It is shown again for each pause of one run.

#include <QDialog>
#include <QVector>

#include "counter/entrega_prendas.h"

class QProgressBar;
class ServicioPercha;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

class TFormEsperar : public QDialog {
    Q_OBJECT
  public:
    TFormEsperar(const QVector<PrendaPercha>& prendas, int segundos, QWidget* parent = nullptr);

    // The garment of that row was brought to the counter.
    void MarcarTraida(int fila);
    QPushButton* bContinuar() const { return bContinuar_; }
    QTableView* Grid() const { return grid_; }
    QTimer* Timer() const { return timer_; }

  public slots:
    // One second of the pause gone.
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    void PonerCaption();

    int segundos_;
    QStandardItemModel* tabla_;
    QTableView* grid_;
    QProgressBar* progreso_;
    QPushButton* bContinuar_;
    QTimer* timer_;
};

// The conveyor brings each garment in turn, and the window pauses `segundos` between a garment
// brought and the next search (no pause with 0). A run stopped short tells the user so.
void TraerPrendasConEspera(ServicioPercha& percha, const QVector<PrendaPercha>& prendas,
                           int segundos, QWidget* dueno);
