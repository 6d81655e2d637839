#pragma once
// What the statistics windows share: a modal dialog where Enter moves on, with "&Ver" (reads
// the sales and draws the chart), "&Imprimir" (the chart on paper, through the preview) and
// "&Cancelar"; the date boxes of the windows that cover a range; and the charts, drawn by Qt
// Charts with neither zoom nor panning.

#include <QImage>
#include <QList>

#include "app/gui/dialogo_enter.h"
#include "backoffice/series_estadisticas.h"

class QChart;
class QChartView;
class QDateEdit;
class QFormLayout;
class QPieSeries;
class QPushButton;

class TVentanaEstadistica : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TVentanaEstadistica(QWidget* dueno = nullptr);

    // The chart on screen as a picture `ancho` dots wide, in the proportions it has on screen.
    QImage ImagenGrafico(int ancho) const;

  protected:
    // Reads the sales and draws them.
    virtual void Ver() = 0;
    // The chart on screen: the one printed.
    virtual QChartView* GraficoVisible() const = 0;
    // What the chart about to be drawn covers: by default the two dates.
    virtual QString Rango() const;
    // The chart now shows what Rango() says: the printed page says it too, whatever the boxes
    // hold by then.
    void Dibujado() { rangoDibujado_ = Rango(); }

    // "&Ver", "&Imprimir" and "&Cancelar", right-aligned.
    QHBoxLayout* Botones();
    // "Desde" and "Hasta", both today.
    QFormLayout* CamposFechas();
    // A chart view with its title, no legend and no focus (Enter and Tab pass it by).
    QChartView* NuevoGrafico(const QString& titulo, const char* nombre);
    // The chart's pie, in place of what it drew before: the slices with their labels, shown as
    // plain text; `unColor` paints them all alike, edged in white.
    static QPieSeries* DibujarTarta(QChart* grafico, const QList<PorcionVentas>& porciones,
                                    bool unColor);

    QPushButton* ver_ = nullptr;
    QDateEdit* desde_ = nullptr;
    QDateEdit* hasta_ = nullptr;

  private:
    void Imprimir();

    QString rangoDibujado_;
};
