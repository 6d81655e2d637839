#include "backoffice/gui/ventana_estadistica.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

#include "backoffice/gui/caja_fecha.h"
#include "backoffice/impresion_grafico.h"

namespace {

QPushButton* Boton(QWidget* padre, const QString& texto, const char* nombre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    // A click leaves the focus in the box being typed, which the button reads itself.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

TVentanaEstadistica::TVentanaEstadistica(QWidget* dueno) : TDialogoEnter(dueno) {}

QHBoxLayout* TVentanaEstadistica::Botones() {
    ver_ = Boton(this, tr("&Ver"), "bVer");
    auto* imprimir = Boton(this, tr("&Imprimir"), "bImprimir");
    auto* cancelar = Boton(this, tr("&Cancelar"), "bCancelar");
    connect(ver_, &QPushButton::clicked, this, [this] { Ver(); });
    connect(imprimir, &QPushButton::clicked, this, &TVentanaEstadistica::Imprimir);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton* b : {ver_, imprimir, cancelar}) fila->addWidget(b);
    return fila;
}

QFormLayout* TVentanaEstadistica::CamposFechas() {
    desde_ = NuevaCajaFecha(this, "Desde");
    hasta_ = NuevaCajaFecha(this, "Hasta");
    auto* campos = new QFormLayout;
    campos->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    campos->addRow(tr("Desde"), desde_);
    campos->addRow(tr("Hasta"), hasta_);
    return campos;
}

QString TVentanaEstadistica::Rango() const {
    return desde_ && hasta_ ? TextoRangoFechas(desde_->date(), hasta_->date()) : QString();
}

QChartView* TVentanaEstadistica::NuevoGrafico(const QString& titulo, const char* nombre) {
    auto* grafico = new QChart;
    grafico->setTitle(titulo);
    grafico->legend()->hide();
    auto* vista = new QChartView(grafico, this);
    vista->setObjectName(QString::fromLatin1(nombre));
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setFocusPolicy(Qt::NoFocus);
    vista->setMinimumSize(520, 340);
    return vista;
}

QPieSeries* TVentanaEstadistica::DibujarTarta(QChart* grafico,
                                              const QList<PorcionVentas>& porciones, bool unColor) {
    grafico->removeAllSeries();
    auto* tarta = new QPieSeries;
    // Qt Charts reads labels as markup: a description shows as it was typed.
    for (const PorcionVentas& p : porciones) tarta->append(p.etiqueta.toHtmlEscaped(), p.valor);
    grafico->addSeries(tarta);
    const QColor color = tarta->slices().isEmpty() ? QColor() : tarta->slices().first()->color();
    for (QPieSlice* s : tarta->slices()) {
        s->setLabelVisible(true);
        if (!unColor) continue;
        s->setColor(color);
        s->setBorderColor(Qt::white);
    }
    return tarta;
}

QImage TVentanaEstadistica::ImagenGrafico(int ancho) const {
    QChartView* vista = GraficoVisible();
    const QRect origen = vista->viewport()->rect();
    const int alto = origen.width() > 0 ? ancho * origen.height() / origen.width() : ancho / 2;
    QImage imagen(ancho, std::max(alto, 1), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    vista->render(&p, QRectF(imagen.rect()), origen);
    return imagen;
}

void TVentanaEstadistica::Imprimir() {
    // Enough dots for a sharp chart across a landscape sheet.
    QByteArray png;
    QBuffer destino(&png);
    destino.open(QIODevice::WriteOnly);
    ImagenGrafico(3000).save(&destino, "PNG");
    ImprimirGrafico({windowTitle(), rangoDibujado_, png});
}
