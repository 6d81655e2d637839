#pragma once
// "Estadísticas ventas clientes por mes": one customer's sales over time as an area chart
// ("Ventas por clientes"), a point per date holding the total of that day's tickets, the amounts
// in the program's money display. The customer box takes a number, or a customer chosen in
// "Buscar Clientes"; the name beside it follows it. The window reads the customers through a
// cursor of its own, so no shared table moves; with no customer at all "&Ver" is disabled.

#include <optional>

#include "backoffice/gui/ventana_estadistica.h"

class QLineEdit;
class TBaseDatos;
class TTabla;

class TEstadClientes : public TVentanaEstadistica {
    Q_OBJECT
  public:
    explicit TEstadClientes(TBaseDatos& empresa, QWidget* dueno = nullptr);

  protected:
    void showEvent(QShowEvent* e) override;
    void Ver() override;
    QChartView* GraficoVisible() const override { return grafico_; }
    QString Rango() const override;

  private:
    // Shows the typed customer's name; none when there is no such customer (the user is told
    // when `avisar`).
    std::optional<qint64> Comprobar(bool avisar);
    void BuscarEnLista();
    void Dibujar(const QList<PuntoVentas>& puntos);

    TTabla* clientes_;
    QLineEdit* editCliente_;
    QLineEdit* nombre_;
    QChartView* grafico_;
};
