/*
 * Draws laid-out pages with QPainter, turning each piece's box from millimetres into device dots.
 * The paged output, the PDF export and the image rendering all end in PintarPagina, which picks a
 * drawing routine by piece type. The PDF export sets up its writer and then goes through the
 * general print routine, while the PNG export renders each page to an image and saves it. Text is
 * sized in points, not through the millimetre scale, so the resolution passed in has to match the
 * one the painter's device reports.
 */
#include "platform/report/pintor_informe.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPdfWriter>

#include "platform/paths/rutas.h"
#include "platform/report/codigo_barras.h"

namespace {

// The two axes keep their own factor because a device may differ in horizontal and vertical
// resolution. At 600 dpi a factor is 600 / 25.4 = 23.62, so a 10 mm side becomes about 236 dots.
struct Escala {
    double x, y;  // dots per millimetre
    QRectF Caja(const QRectF& mm) const {
        return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y);
    }
};

Qt::Alignment Alinear(Alineacion a) {
    switch (a) {
        case Alineacion::Centro:
            return Qt::AlignHCenter;
        case Alineacion::Derecha:
            return Qt::AlignRight;
        case Alineacion::Izquierda:
            break;
    }
    return Qt::AlignLeft;
}

// Wraps at the box's width and starts from its top; without Qt::TextDontClip, whatever does not
// fit is cut at the box.
void PintarTexto(QPainter& p, const PiezaGenerada& pz, const QRectF& r) {
    QFont f(pz.familia);
    // QFont accepts only sizes above zero, so a piece with no size of its own gets 9 points.
    f.setPointSizeF(pz.tamano > 0 ? pz.tamano : 9);
    f.setBold(pz.negrita);
    f.setItalic(pz.cursiva);
    // Hinting would fit glyph widths to each device's pixel grid, and lines could then wrap
    // differently on screen and on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(f);
    p.setPen(Qt::black);
    QString texto = pz.texto;
    // The pair goes first: replacing lone '\r' before it would turn each "\r\n" into two line
    // breaks.
    texto.replace("\r\n", "\n").replace('\r', '\n');
    p.drawText(r, Alinear(pz.alineacion) | Qt::AlignTop | Qt::TextWordWrap, texto);
}

// Bytes that cannot be decoded, or an empty box, draw nothing and report nothing.
void PintarImagen(QPainter& p, const PiezaGenerada& pz, const QRectF& r) {
    const QImage img = QImage::fromData(pz.imagen);
    if (img.isNull() || r.isEmpty()) return;
    QSizeF t = img.size();
    // Grows or shrinks the picture to the largest size that fits, then centres it. A 200x100 image
    // in a 300x300 box becomes 300x150, placed 75 dots below the top.
    t.scale(r.size(), Qt::KeepAspectRatio);
    const QRectF destino(r.x() + (r.width() - t.width()) / 2, r.y() + (r.height() - t.height()) / 2,
                         t.width(), t.height());
    p.drawImage(destino, img);
}

// The bars come as fractions of the box: x = 0.25 in a box 400 dots wide starts 100 dots in. A
// text that cannot be encoded leaves the box blank.
void PintarBarras(QPainter& p, const PiezaGenerada& pz, const QRectF& r) {
    QList<QRectF> barras;
    if (!CodigoBarras::Code128(pz.texto, &barras, nullptr)) return;
    for (const QRectF& b : barras) {
        p.fillRect(QRectF(r.x() + b.x() * r.width(), r.y() + b.y() * r.height(),
                          b.width() * r.width(), b.height() * r.height()),
                   Qt::black);
    }
}

}  // namespace

void PintorInforme::CargarFuentes() {
    // The static's initialiser runs on the first call only, so later calls cost nothing. A font
    // that fails to load is not tried again.
    static const bool cargadas = [] {
        const QDir carpeta(Rutas::Unir(Rutas::CarpetaRecursos(), "fonts"));
        for (const QString& f : carpeta.entryList({"*.ttf"}, QDir::Files)) {
            QFontDatabase::addApplicationFont(carpeta.filePath(f));
        }
        return true;
    }();
    Q_UNUSED(cargadas);
}

// Pieces are painted in band order, so a later one covers an earlier one where they overlap. The
// save and restore pair keeps pens, brushes and fonts from leaking into the caller's painter.
void PintorInforme::PintarPagina(QPainter& p, const PaginaGenerada& pagina, double dpiX,
                                 double dpiY) {
    CargarFuentes();
    const Escala e{dpiX / 25.4, dpiY / 25.4};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const BandaGenerada& b : pagina.bandas) {
        for (const PiezaGenerada& pz : b.piezas) {
            const QRectF r = e.Caja(pz.caja);
            switch (pz.tipo) {
                case TipoElemento::Texto:
                    PintarTexto(p, pz, r);
                    break;
                case TipoElemento::Linea:
                    // The flat cap ends the stroke exactly at the box's corners; a square cap
                    // would lengthen it by half its thickness at each end.
                    p.setPen(QPen(Qt::black, pz.grosor * e.x, Qt::SolidLine, Qt::FlatCap));
                    // A line is the diagonal of its box: zero height gives a horizontal line, zero
                    // width a vertical one.
                    p.drawLine(r.topLeft(), r.bottomRight());
                    break;
                case TipoElemento::Caja:
                    // The stroke is centred on the box's edge, so half of its thickness falls
                    // outside.
                    p.setPen(QPen(Qt::black, pz.grosor * e.x));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                    break;
                case TipoElemento::Imagen:
                    PintarImagen(p, pz, r);
                    break;
                case TipoElemento::CodigoBarras:
                    PintarBarras(p, pz, r);
                    break;
            }
        }
    }
    p.restore();
}

bool PintorInforme::Imprimir(QPagedPaintDevice* dispositivo, const PaginasInforme& informe,
                             QString* error) {
    const CabeceraInforme c = informe.Cabecera();
    const QSizeF t = c.tamano;
    const bool apaisada = t.width() > t.height();
    // QPageSize takes the upright sheet and the layout's orientation turns it. A 297x210 report is
    // passed as 210x297 plus Landscape; without the transposition it would be turned twice.
    // ExactMatch keeps a custom size from snapping to a similar standard one.
    const QPageSize hoja(apaisada ? t.transposed() : t, QPageSize::Millimeter, c.titulo,
                         QPageSize::ExactMatch);
    // Has to come before begin(), which opens the first page with the layout then in force.
    dispositivo->setPageLayout(
        QPageLayout(hoja, apaisada ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(dispositivo)) {
        if (error)
            *error =
                QStringLiteral("No se puede empezar a imprimir el informe \"%1\".").arg(c.nombre);
        return false;
    }
    informe.Recorrer([&](const PaginaGenerada& pagina, int i) {
        // begin() has already opened page one, so a new page is asked for only from the second on;
        // asking after each page would leave a blank sheet at the end.
        if (i > 0) dispositivo->newPage();
        PintarPagina(p, pagina, p.device()->logicalDpiX(), p.device()->logicalDpiY());
        return true;
    });
    return p.end();
}

bool PintorInforme::ExportarPdf(const PaginasInforme& informe, const QString& ruta,
                                QString* error) {
    QPdfWriter pdf(ruta);
    // Set before printing, since the page scale is read back from the device.
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("VeltLav"));
    pdf.setTitle(informe.Cabecera().titulo);
    // The inner message is dropped with nullptr because the one given here names the file.
    if (!Imprimir(&pdf, informe, nullptr)) {
        if (error) *error = QStringLiteral("No se puede escribir el fichero \"%1\".").arg(ruta);
        return false;
    }
    return true;
}

QImage PintorInforme::Imagen(const PaginaGenerada& pagina, const QSizeF& tamano, int dpi) {
    // A 210x297 mm sheet at 96 dpi gives 794x1123 pixels.
    const QSize px(qRound(tamano.width() * dpi / 25.4), qRound(tamano.height() * dpi / 25.4));
    // At least one pixel each way, as a painter cannot begin on an empty image.
    QImage img(px.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Point sizes are resolved through the image's own density, so it must agree with `dpi` or the
    // text would not match its boxes. 96 dpi is 3780 dots per metre.
    const int puntosPorMetro = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(puntosPorMetro);
    img.setDotsPerMeterY(puntosPorMetro);
    // A new QImage holds uninitialised memory, and pages paint no background of their own.
    img.fill(Qt::white);
    QPainter p(&img);
    PintarPagina(p, pagina, dpi, dpi);
    return img;
}

bool PintorInforme::ExportarPng(const PaginasInforme& informe, const QString& ruta, int dpi,
                                QStringList* ficheros, QString* error) {
    const CabeceraInforme c = informe.Cabecera();
    const QFileInfo fi(ruta);
    // Only the last suffix is dropped: "mes.enero.png" gives "mes.enero-1.png" for the first of
    // several pages.
    const QString base = fi.path() + '/' + fi.completeBaseName();
    bool bien = true;
    informe.Recorrer([&](const PaginaGenerada& pagina, int i) {
        const QString destino =
            c.paginas == 1 ? ruta : base + '-' + QString::number(i + 1) + ".png";
        if (!Imagen(pagina, c.tamano, dpi).save(destino, "PNG")) {
            if (error)
                *error = QStringLiteral("No se puede escribir el fichero \"%1\".").arg(destino);
            // The walk's callback can only ask to stop, so the outcome travels in `bien`. Pages
            // saved before the failure stay on disk and in `ficheros`.
            bien = false;
            return false;
        }
        if (ficheros) ficheros->append(destino);
        return true;
    });
    return bien;
}
