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

#include "app/gui/edit_fecha.h"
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

// What the chart's theme gives the slices of a pie: their edge, the colours a pie runs through
// from its first slice to its last (three points of the theme's gradient), and their labels'
// colour and font.
struct EstiloTarta {
    QPen borde;
    QColor oscuro, medio, claro;
    QBrush letra;
    QFont fuente;
};

// Read from a pie of two slices, the first painted halfway along the gradient and the second
// at its end; the theme edges them in the gradient's start.
EstiloTarta EstiloDelTema(QChart* grafico) {
    auto* muestra = new QPieSeries;
    muestra->append(QString(), 1);
    muestra->append(QString(), 1);
    grafico->addSeries(muestra);
    QPieSlice* a = muestra->slices().at(0);
    QPieSlice* b = muestra->slices().at(1);
    EstiloTarta e{a->pen(),   a->pen().color(), a->color(),
                  b->color(), a->labelBrush(),  a->labelFont()};
    grafico->removeSeries(muestra);
    delete muestra;
    return e;
}

QColor Mezcla(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colour at `posicion` (0 to 1) of the theme's gradient.
QColor ColorEn(const EstiloTarta& e, double posicion) {
    return posicion <= 0.5 ? Mezcla(e.oscuro, e.medio, posicion * 2)
                           : Mezcla(e.medio, e.claro, (posicion - 0.5) * 2);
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
    desde_ = CrearEditFecha(this, "Desde");
    hasta_ = CrearEditFecha(this, "Hasta");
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
    // Every slice gets its colours, edge and label style before the pie reaches the chart: left
    // to the theme, each slice's change would make the chart look through all the others, and a
    // pie of years of customers would take many minutes to draw.
    const EstiloTarta estilo = EstiloDelTema(grafico);
    QPen blanco = estilo.borde;
    blanco.setColor(Qt::white);
    QList<QPieSlice*> porcionesTarta;
    porcionesTarta.reserve(porciones.size());
    for (const PorcionVentas& p : porciones) {
        // Qt Charts reads labels as markup: a description shows as it was typed.
        auto* s = new QPieSlice(p.etiqueta.toHtmlEscaped(), p.valor);
        const double posicion = double(porcionesTarta.size() + 1) / porciones.size();
        s->setBrush(unColor ? estilo.medio : ColorEn(estilo, posicion));
        s->setPen(unColor ? blanco : estilo.borde);
        s->setLabelBrush(estilo.letra);
        s->setLabelFont(estilo.fuente);
        s->setLabelVisible(true);
        porcionesTarta.append(s);
    }
    auto* tarta = new QPieSeries;
    tarta->append(porcionesTarta);
    grafico->addSeries(tarta);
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
