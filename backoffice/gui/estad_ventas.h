#pragma once
// The sales per customer between two dates as a pie ("Grafico  de ventas"): a slice per
// customer, labelled with the customer's number, with a legend; the scroll bar under it turns
// the pie from 0 to 359 degrees. The window's caption is the one the article window has too.

#include "backoffice/gui/ventana_estadistica.h"

class QScrollBar;
class TBaseDatos;

class TEstadVentas : public TVentanaEstadistica {
    Q_OBJECT
  public:
    explicit TEstadVentas(TBaseDatos& empresa, QWidget* dueno = nullptr);

  protected:
    void Ver() override;
    QChartView* GraficoVisible() const override { return grafico_; }

  private:
    void Girar(int grados);

    TBaseDatos& empresa_;
    QChartView* grafico_;
    QScrollBar* giro_;
    QPieSeries* tarta_ = nullptr;
};
