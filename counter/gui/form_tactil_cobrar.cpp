/*
 * Takes the payment of one ticket. The constructor reads the ticket's amounts and the payment
 * types a single time, works out what is pending and fills the boxes; nothing is read again before
 * booking. The amount typed always passes through LeerEntrega() and then CalcularCobro(), both for
 * the change shown while typing and for the booking. btnCobroClick() checks everything first,
 * books with GrabarCobro() and only then asks for the final ticket. The ticket's total and amount
 * paid are held in euros, while the pending amount and what is typed are in the window's unit, so
 * amounts are converted on the way in and back on the way out.
 */
#include "counter/gui/form_tactil_cobrar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/datos.h"
#include "app/estado.h"
#include "app/reloj.h"
#include "counter/caja.h"
#include "counter/gui/controles_dialogo.h"
#include "counter/gui/keyboard.h"
#include "counter/imagen_tesela.h"
#include "counter/importes_cobro.h"
#include "counter/impresora_datos.h"
#include "counter/textos_mostrador.h"
#include "counter/ticket_final.h"
#include "platform/db/intentar.h"
#include "platform/db/tabla.h"
#include "platform/msg/mensajes.h"
#include "platform/texto/formato.h"
#include "platform/texto/redondeo.h"

namespace {

// The picture inside a tile is smaller than the tile, to leave room for the name under it: 150 -
// 20 by 110 - 45 gives 130 x 65 pixels.
constexpr int kAnchoTesela = 150;
constexpr int kAltoTesela = 110;

// Scales the font the widget has at that moment, so calls add up: the dialog grows by 1.3 and an
// amount box, which inherits that size, by 1.5 more, 1.95 times in all. It expects a font sized in
// points.
void Agrandar(QWidget* w, double factor) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * factor);
    w->setFont(f);
}

}  // namespace

// The currency is fixed here from Estado and kept for the window's life. The order of the steps
// matters: the ticket is read before the pending amount is worked out, and the payment types
// before their tiles are built.
TFormTactilCobrar::TFormTactilCobrar(TDatos& datos, QWidget* parent)
    : QDialog(parent), datos_(datos), moneda_{Estado.EraPesetas, Estado.EquivalenciaEuros} {
    setObjectName(QStringLiteral("TFormTactilCobrar"));
    setWindowTitle(TextosMostrador::tr("Cobrar"));
    Agrandar(this, 1.3);

    edtConcepto_ = Caja("edtConcepto", false);
    edttarjeta_ = Caja("edttarjeta", false);
    edtTotal_ = Caja("edtTotal", true);
    edtPendiente_ = Caja("edtPendiente", true);
    edtSuEntrega_ = Caja("edtSuEntrega", false);
    edtCambio_ = Caja("edtCambio", true);
    for (QLineEdit* e : {edtTotal_, edtPendiente_, edtSuEntrega_, edtCambio_}) {
        e->setAlignment(Qt::AlignRight);
        Agrandar(e, 1.5);
    }
    chkTicket_ = new QCheckBox(TextosMostrador::tr("Generar Ticket de Venta"), this);
    chkTicket_->setObjectName(QStringLiteral("chkTicket"));
    chkTicket_->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));

    keyboard2_ = new TKeyboard(this);
    keyboard2_->setObjectName(QStringLiteral("Keyboard2"));
    keyboard2_->SetKeyboardMode(kbmNumeric);
    keyboard2_->setMinimumSize(330, 260);

    auto* campos = new QFormLayout;
    campos->addRow(TextosMostrador::tr("Concepto del Cobro"), edtConcepto_);
    campos->addRow(TextosMostrador::tr("Tarjeta Bexarion"), edttarjeta_);
    campos->addRow(TextosMostrador::tr("Total"), edtTotal_);
    campos->addRow(TextosMostrador::tr("Pendiente"), edtPendiente_);
    campos->addRow(TextosMostrador::tr("Su entrega"), edtSuEntrega_);
    campos->addRow(TextosMostrador::tr("Cambio"), edtCambio_);
    campos->addRow(QString(), chkTicket_);

    auto* medio = new QHBoxLayout;
    medio->addLayout(campos, 2);
    medio->addWidget(keyboard2_, 3);

    auto* aceptar = new QPushButton(TextosMostrador::tr("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("btnCobro"));
    auto* cerrar = new QPushButton(TextosMostrador::tr("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("btnCerrar"));
    // Without setAutoDefault(false) the dialog would press a button on Enter, so Enter in the
    // amount box could book the collection instead of just showing the change.
    for (QPushButton* b : {aceptar, cerrar}) {
        b->setMinimumSize(160, 64);
        b->setAutoDefault(false);
    }
    connect(aceptar, &QPushButton::clicked, this, &TFormTactilCobrar::btnCobroClick);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cerrar);

    // The ticket the view left the tickets table on.
    TTabla& t = *datos_.tbTickets;
    // If the table is closed or empty, the ticket number and amounts stay 0 and the list of
    // payment types stays empty, which leaves a row without tiles.
    IntentarEnDataSet([&] {
        if (!t.Active() || t.IsEmpty()) return;
        ticket_ = t.FieldByName(QStringLiteral("Ticket")).AsVariant().toLongLong();
        total_ = t.FieldByName(QStringLiteral("Total")).AsFloat();
        entregado_ = t.FieldByName(QStringLiteral("Entregado")).AsFloat();
        tieneFinal_ = !t.FieldByName(QStringLiteral("NumTicketFinal")).IsNull();
        const TCampo& tarjeta = t.FieldByName(QStringLiteral("NumTar"));
        edttarjeta_->setMaxLength(tarjeta.Size());
        edttarjeta_->setText(tarjeta.AsString());
        pagos_ = LeerFormasPagoTactil(*datos_.Alias);
    });
    // From here on pendiente_ is in the window's unit, the same as the amount typed, so the two
    // can be compared directly.
    pendiente_ = PendienteCobro(total_, entregado_, moneda_);
    edtConcepto_->setMaxLength(datos_.tbCaja->FieldByName(QStringLiteral("Concepto")).Size());
    edtConcepto_->setText(TextosMostrador::tr("Cobrado alb. nº ") + QString::number(ticket_));
    // The total is shown in euros with two decimals; the three boxes below it go through Importe()
    // and follow the window's unit.
    edtTotal_->setText(FormatoPatron(QStringLiteral(",0.00"), total_));
    edtPendiente_->setText(Importe(pendiente_));
    // A ticket that gives money back starts with it handed over.
    edtSuEntrega_->setText(Importe(total_ < 0 ? EnMonedaVentana(total_, moneda_) : 0));
    // Called by hand because setText() does not emit textEdited, so the change would otherwise
    // stay blank until the first key.
    edtSuEntregaChange();

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(FilaPagos());
    capa->addLayout(medio, 1);
    capa->addLayout(botones);

    connect(edtSuEntrega_, &QLineEdit::textEdited, this, &TFormTactilCobrar::edtSuEntregaChange);
    connect(edtSuEntrega_, &QLineEdit::returnPressed, this, &TFormTactilCobrar::edtSuEntregaExit);
    AlSalirDe(edtSuEntrega_, [this] { edtSuEntregaExit(); });
    // Only the boxes that can be written in are watched; the read-only ones take no focus and so
    // have no use for the keyboard.
    for (QLineEdit* e : {edtConcepto_, edttarjeta_, edtSuEntrega_}) e->installEventFilter(this);
    resize(1000, 700);
}

// A read-only box also refuses the focus, so tapping it neither leaves the amount box nor moves
// the on-screen keyboard away from it.
QLineEdit* TFormTactilCobrar::Caja(const char* nombre, bool soloLectura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMinimumHeight(44);
    if (soloLectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

// Builds the tiles from pagos_, which must be filled by then. Each button's id in the group is its
// index in that list, and FormaPago() depends on this. The row is created without a parent because
// the scroll area takes ownership of it in setWidget().
QWidget* TFormTactilCobrar::FilaPagos() {
    auto* fila = new QWidget;
    fila->setObjectName(QStringLiteral("dbctrlgrdPago"));
    auto* capa = new QHBoxLayout(fila);
    dbctrlgrdPago_ = new QButtonGroup(this);
    dbctrlgrdPago_->setExclusive(true);
    const QSize caja(kAnchoTesela - 20, kAltoTesela - 45);
    for (int i = 0; i < pagos_.size(); ++i) {
        const FormaPagoTactil& p = pagos_.at(i);
        auto* b = new QToolButton(fila);
        b->setObjectName(QStringLiteral("pago%1").arg(p.tipo));
        b->setText(p.nombre);
        b->setCheckable(true);
        // A tile that took the focus would make the amount box lose it, and leaving that box can
        // open the drawer.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(kAnchoTesela, kAltoTesela);
        const QImage imagen = LeerImagenTesela(p.imagen, caja);
        // A payment type without a readable picture keeps a tile with its name only.
        if (!imagen.isNull()) {
            b->setIcon(QPixmap::fromImage(imagen));
            b->setIconSize(caja);
        }
        dbctrlgrdPago_->addButton(b, i);
        capa->addWidget(b);
    }
    // The group is exclusive, so with the first tile checked there is a payment type selected from
    // the start, unless the list is empty.
    if (!pagos_.isEmpty()) dbctrlgrdPago_->button(0)->setChecked(true);
    capa->addStretch();
    // Six tiles in sight; the rest scroll.
    auto* desliza = new QScrollArea(this);
    desliza->setWidget(fila);
    desliza->setWidgetResizable(true);
    desliza->setFixedHeight(kAltoTesela + 30);
    // Six tiles of 150 with 6 of spacing, plus 20 of margin, make 956 pixels, which fits the
    // window's width of 1000.
    desliza->setMinimumWidth(6 * (kAnchoTesela + 6) + 20);
    desliza->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return desliza;
}

// Returns the payment type's own code, not the tile's position. checkedId() is -1 when no tile is
// checked, which gives none.
std::optional<int> TFormTactilCobrar::FormaPago() const {
    const int i = dbctrlgrdPago_->checkedId();
    if (i < 0 || i >= pagos_.size()) return std::nullopt;
    return pagos_.at(i).tipo;
}

// Only formats: v must already be in the window's unit. Pesetas carry no decimals, euros two.
QString TFormTactilCobrar::Importe(double v) const {
    return FormatoPatron(
        moneda_.pesetas ? QStringLiteral("#,###,###,###") : QStringLiteral("#,###,###,##0.00"), v);
}

// A ticket that already had a final ticket when the window was made cannot ask for another.
// Selecting the whole amount lets the first key typed replace it.
void TFormTactilCobrar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    chkTicket_->setEnabled(!tieneFinal_);
    // The amount is what the cashier types first.
    edtSuEntrega_->setFocus();
    edtSuEntrega_->selectAll();
}

// The mode follows the box that gets the focus: digits for the amount, letters too for the concept
// and the card. The cast holds because the filter is installed on line edits only. The event is
// passed on, so the box still handles its own focus.
bool TFormTactilCobrar::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        keyboard2_->SetKeyboardMode(objeto == edtSuEntrega_ ? kbmNumeric : kbmAlphaNumeric);
        keyboard2_->SetLinkedControl(static_cast<QWidget*>(objeto));
    }
    return QDialog::eventFilter(objeto, e);
}

// Keeps "nothing typed", which is 0, apart from "not a number", which is none. The result is
// rounded to the unit's decimals: 12.346 becomes 12.35 in euros, and 1500.4 becomes 1500 in
// pesetas.
std::optional<double> TFormTactilCobrar::LeerEntrega(bool avisar) {
    const QString texto = edtSuEntrega_->text().trimmed();
    if (texto.isEmpty()) return 0.0;
    bool ok = false;
    const double v = LeerNumero(texto, &ok);
    if (!ok) {
        if (avisar) Informar(TextosMostrador::tr(" «%1» no es un importe ").arg(texto));
        return std::nullopt;
    }
    return RedondearDecimales(moneda_.pesetas ? 0 : 2, v);
}

// Runs on each edit, so it stays silent: a half-typed amount that cannot be read shows a change of
// 0.
void TFormTactilCobrar::edtSuEntregaChange() {
    const std::optional<double> entrega = LeerEntrega(false);
    edtCambio_->setText(Importe(entrega ? CalcularCobro(*entrega, pendiente_).cambio : 0));
}

// Runs on Enter and on leaving the box. An unreadable amount gives no message here, since
// btnCobroClick() reports it; the drawer opens for any amount other than 0, negative ones
// included.
void TFormTactilCobrar::edtSuEntregaExit() {
    edtSuEntregaChange();
    const std::optional<double> entrega = LeerEntrega(false);
    if (entrega && *entrega != 0) AbrirCajon();
}

// Each check that fails returns with the window still open and the boxes as they were, so the
// cashier can correct and try again.
void TFormTactilCobrar::btnCobroClick() {
    const std::optional<double> entrega = LeerEntrega(true);
    if (!entrega) return;
    const Cobro c = CalcularCobro(*entrega, pendiente_);
    if (!c.error.isEmpty()) {
        Informar(c.error);
        return;
    }
    const std::optional<int> fpago = FormaPago();
    // The payment type is required only when money changes hands; with an amount of 0 the
    // collection goes on without one.
    if (*entrega != 0 && !fpago) {
        // The session close sorts every collection by its payment type.
        Informar(TextoSinFormasPago());
        return;
    }
    CobroTicket cobro;
    cobro.ticket = ticket_;
    // The amount paid as read when the window was made, not a fresh reading, so it goes with the
    // pending amount the cashier saw.
    cobro.entregadoVisto = entregado_;
    cobro.fecha = Reloj::Hoy();
    cobro.concepto = edtConcepto_->text();
    cobro.fpago = fpago;
    cobro.tarjeta = edttarjeta_->text();
    // What CalcularCobro() accepts as collected is booked, not the raw amount typed, and it goes
    // back to euros like the ticket's other amounts.
    cobro.cobrado = EnEuros(c.cobrado, moneda_);
    // A failed booking stops here, so no final ticket is issued for a collection that was not
    // stored.
    if (!IntentarEnDataSet([&] { GrabarCobro(datos_, cobro); })) return;
    if (chkTicket_->isEnabled() && chkTicket_->isChecked()) CrearTicketFinal(datos_, ticket_);
    accept();
}
