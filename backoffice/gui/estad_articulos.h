#pragma once
// "Estadísticas ventas de artículos": the garment lines between two dates summed per article, as
// two pies on two pages, "Cantidades" (the quantities) and "Importes" (the amounts). Each slice
// is labelled with the description; all slices share one colour.

#include "backoffice/gui/ventana_estadistica.h"

class QTabWidget;
class TBaseDatos;

class TEstadArticulos : public TVentanaEstadistica {
    Q_OBJECT
  public:
    explicit TEstadArticulos(TBaseDatos& empresa, QWidget* dueno = nullptr);

  protected:
    void Ver() override;
    QChartView* GraficoVisible() const override;

  private:
    TBaseDatos& empresa_;
    QTabWidget* paginas_;
    QChartView* cantidades_;
    QChartView* importes_;
};
