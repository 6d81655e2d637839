#pragma once
// "Cargas de Trabajo": the garments due for delivery today, tomorrow, this week or between two
// dates, each row coloured by its state, with the states to show ticked beside their colours and
// the count of each state shown. The range buttons and the state boxes run the query again;
// between dates, the dates typed stay while the boxes change. Showing the window runs "HOY".
// The user can hide and move the grid's columns, kept per user.

#include <optional>

#include "counter/cargas_trabajo.h"
#include "app/gui/dialogo_enter.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TBaseDatos;
class TFechaOpcional;

class TFormCargas : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TFormCargas(TBaseDatos& empresa, QWidget* parent = nullptr);
    ~TFormCargas() override;

    TCargasTrabajo* Cargas() const { return cargas_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QPushButton* BotonRango(const char* nombre, const QString& texto, RangoCargas rango);
    QCheckBox* CasillaEstado(const char* nombre, const QString& texto, bool marcada);
    QLabel* Muestra(const char* estado);
    // The columns' first widths and the user's own layout, once the query has given them.
    void DisponerColumnas();
    void RangoClick(RangoCargas rango);
    void bVerClick();
    void cPendientesClick();
    // The date of the box, or none when it is empty or no date (the user is told).
    std::optional<QDate> FechaDe(TFechaOpcional* caja, const QString& etiqueta);
    void Consultar(const PeriodoCargas& periodo);
    void MostrarRecuento(const RecuentoCargas& r);
    QColor ColorFila(const QModelIndex& i) const;

    TCargasTrabajo* cargas_;
    QButtonGroup* rangos_;
    RangoCargas rango_ = RangoCargas::Hoy;
    QCheckBox* cPendientes_;
    QCheckBox* cTerminados_;
    QCheckBox* cEntregados_;
    QWidget* pFechas_;
    TFechaOpcional* eDesde_;
    TFechaOpcional* eHasta_;
    QTableView* rejilla_;
    QLabel* lPendientes_;
    QLabel* lTerminados_;
    QLabel* lEntregados_;
    bool mostrada_ = false;
};
