/*
 * Shows the garments of one ticket in a grid and sets or clears their delivery dates. The ticket
 * number is read once in the constructor and filters a lines table of the window's own. The
 * commands do not edit that table: they write through functions that take the ticket or line key,
 * and then Releer() brings the result into the grid. A delivery also collects the garments for the
 * conveyor, whose order is sent only after the write has succeeded.
 */
#include "counter/gui/form_tactil_entregar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/datos.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/consultas_mostrador.h"
#include "counter/entrega_tactil.h"
#include "counter/envio_automat.h"
#include "counter/gui/controles_tactiles.h"
#include "counter/impresion_ticket.h"
#include "counter/textos_mostrador.h"
#include "masterdata/modelo_maestro.h"
#include "platform/db/gui/enlace_rejilla.h"
#include "platform/db/gui/navegador_dataset.h"
#include "platform/db/intentar.h"
#include "platform/db/tabla.h"
#include "platform/msg/mensajes.h"
#include "platform/texto/fecha.h"

namespace {

// Only turns the UTF-8 literal into a QString, accents included. QT_TRANSLATE_NOOP marks the text
// for the translators but looks nothing up, so what comes out is the source text.
QString T(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

// The lines table belongs to this window, so its filter and its current row leave the data
// module's tables alone.
TFormTactilEntregar::TFormTactilEntregar(TDatos& datos, QWidget* parent)
    : QDialog(parent), datos_(datos), tLineas_(new TTabla(datos.Alias, this)) {
    setObjectName(QStringLiteral("TFormTactilEntregar"));
    setWindowTitle(TextosMostrador::tr("Entregar Prendas"));
    setFont(FuenteMayor(font(), 1.15));
    // ticket_ stays 0 when the tickets table is closed, empty or cannot be read; the commands for
    // the whole ticket take 0 as "nothing to do".
    IntentarEnDataSet([&] {
        TTabla& tickets = *datos_.tbTickets;
        if (tickets.Active() && !tickets.IsEmpty())
            ticket_ = tickets.FieldByName(QStringLiteral("Ticket")).AsInteger();
    });

    tLineas_->setObjectName(QStringLiteral("tLineas"));
    tLineas_->SetTableName(QStringLiteral("Lineas.DB"));
    // Within the ticket the garments come out in line order.
    tLineas_->SetIndexFieldNames(QStringLiteral("Ticket;Linea"));
    for (const char* campo : {"Precio", "Total"})
        tLineas_->FieldByName(QString::fromLatin1(campo)).OnGetText = TDatos::GetText;
    // The filter copies the value of ticket_, so the ticket must have been read before this.
    tLineas_->SetCondicionesFiltro({{QStringLiteral("Ticket"), QStringLiteral("="), ticket_}});
    tLineas_->SetFiltered(true);

    auto* rotulo = new QLabel(TextosMostrador::tr("Fecha"), this);
    edtFecha_ = new QLineEdit(FormatoFecha(Reloj::Hoy()), this);
    edtFecha_->setObjectName(QStringLiteral("edtFecha"));
    edtFecha_->setMinimumHeight(kDedo * 3 / 4);
    edtFecha_->setMaximumWidth(180);

    grid_ = RejillaTactil(this, "Grid", 40);
    const QList<ColumnaMaestro> columnas = {
        {"Entregado", T(QT_TRANSLATE_NOOP("TextosMostrador", "Entregado"))},
        {"Articulo", T(QT_TRANSLATE_NOOP("TextosMostrador", "Artículo"))},
        {"Descripcion", T(QT_TRANSLATE_NOOP("TextosMostrador", "Descripción"))},
        {"Cantidad", T(QT_TRANSLATE_NOOP("TextosMostrador", "Cantidad"))},
        {"Precio", T(QT_TRANSLATE_NOOP("TextosMostrador", "Precio"))},
        {"Total", T(QT_TRANSLATE_NOOP("TextosMostrador", "Total"))},
        {"Resguardo", T(QT_TRANSLATE_NOOP("TextosMostrador", "Resguardo"))}};
    new TEnlaceRejilla(grid_, new TModeloMaestro(tLineas_, columnas, this));
    // One width for each of the seven columns above, in the same order; a column added there needs
    // its width here.
    AnchosTactiles(grid_, {11, 8, 30, 9, 9, 9, 11});
    // The signal's index is dropped: GridDblClick() works on the row the lines table stands on.
    connect(grid_, &QTableView::doubleClicked, this, &TFormTactilEntregar::GridDblClick);

    auto* navegador = new QVBoxLayout;
    // The navigator's buttons take no focus, so moving through the lines leaves it where it was,
    // for example in the date box.
    for (QToolButton* b : CrearNavegador(tLineas_, this)) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(kDedo + 8, kDedo);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        b->setFont(FuenteMayor(font(), 1.2, true));
        navegador->addWidget(b);
    }

    // The command is a template parameter so that it takes both this class's methods and
    // QDialog::reject. With setAutoDefault(false), Enter in the date box cannot press "Entregar
    // Todas" by accident.
    const auto boton = [&](const QString& texto, const char* nombre, auto orden) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(190, kDedo + 8);
        b->setFont(FuenteMayor(font(), 1.1, true));
        connect(b, &QPushButton::clicked, this, orden);
        return b;
    };
    QPushButton* todas = boton(TextosMostrador::tr("Entregar Todas"), "btnTodas",
                               &TFormTactilEntregar::btnTodasClick);
    QPushButton* recuperar = boton(TextosMostrador::tr("Recuperar Todas"), "btnRecuperar",
                                   &TFormTactilEntregar::RecuperarTodas);
    QPushButton* cerrar = boton(TextosMostrador::tr("Cerrar"), "btnCerrar", &QDialog::reject);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(rotulo);
    arriba->addWidget(edtFecha_);
    arriba->addStretch(1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(grid_, 1);
    centro->addLayout(navegador);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(todas);
    abajo->addWidget(recuperar);
    abajo->addStretch(1);
    abajo->addWidget(cerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addLayout(centro, 1);
    capa->addLayout(abajo);
    // Fixed: the size the lines need, within a 1024x768 screen.
    setFixedSize(900, 560);

    // Opened last, once the filter, the order and the grid's model are in place, so the first rows
    // read are already those of the ticket.
    IntentarEnDataSet([&] { tLineas_->Open(); });
}

// None always means "do not deliver", for two different reasons. An empty box returns it silently;
// a text that is no date also tells the user and selects the text, ready to be typed over.
std::optional<QDate> TFormTactilEntregar::Fecha() {
    const QString texto = edtFecha_->text().trimmed();
    if (texto.isEmpty()) return std::nullopt;
    bool ok = false;
    const QDate fecha = LeerFecha(texto, &ok);
    if (ok) return fecha;
    Informar(
        TextosMostrador::tr(" La fecha «%1» no es válida: escríbala como dd/mm/aaaa ").arg(texto));
    edtFecha_->setFocus();
    edtFecha_->selectAll();
    return std::nullopt;
}

// Needed after each write because the commands go straight to the database and the table would
// keep showing the old dates.
void TFormTactilEntregar::Releer() {
    IntentarEnDataSet([&] { tLineas_->Refresh(); });
}

// The list is filled by the delivery functions; when it is empty nothing is sent.
void TFormTactilEntregar::EnviarColgadas(const QVector<PrendaAutomat>& prendas) {
    // The conveyor's order is sent after the dates are stored; it tells the user what failed.
    if (!prendas.isEmpty()) EnviarAutomat(*datos_.Alias, prendas, kOrdenEntregar);
}

// Without a date or a ticket nothing happens. Otherwise the order is: store the dates, refresh the
// grid, send the conveyor's order, print and close. After a failure the grid is still refreshed,
// but nothing is sent or printed and the window stays open.
void TFormTactilEntregar::btnTodasClick() {
    const std::optional<QDate> fecha = Fecha();
    if (!fecha || ticket_ == 0) return;
    QVector<PrendaAutomat> colgadas;
    bool imprimir = false;
    const bool hecho = IntentarEnDataSet([&] {
        EntregarPrendasTicket(*datos_.Alias, ticket_, *fecha, &colgadas);
        // The parameter says not to print, so it is negated: when it is on, imprimir becomes false
        // and no receipt comes out.
        imprimir = !ParametrosLeidos(*datos_.Alias, {kNoImprimirJustificanteEntregas})
                        .Si(kNoImprimirJustificanteEntregas);
    });
    Releer();
    if (!hecho) return;
    EnviarColgadas(colgadas);
    if (imprimir) ImprimirTicketTactil(datos_, false, 0, 0);
    accept();
}

// Needs no date, since it only clears them. The window stays open so the result can be seen in the
// grid.
void TFormTactilEntregar::RecuperarTodas() {
    if (ticket_ == 0) return;
    if (!Confirmar(TextosMostrador::tr(" ¿ Recuperar todas las prendas del ticket ? "))) return;
    // Starting from NadaQueHacer means that a failed attempt, which assigns nothing, does not
    // bring up the message for a blocked garment as well.
    ResultadoEntrega r = ResultadoEntrega::NadaQueHacer;
    IntentarEnDataSet([&] { r = RecuperarPrendasTicket(*datos_.Alias, ticket_); });
    Releer();
    if (r == ResultadoEntrega::Bloqueado) Informar(TextoAnulacionColgado());
}

void TFormTactilEntregar::GridDblClick() {
    qint64 linea = 0;
    bool entregada = false;
    IntentarEnDataSet([&] {
        if (!tLineas_->Active() || tLineas_->IsEmpty()) return;
        linea = tLineas_->FieldByName(QStringLiteral("Linea")).AsInteger();
        entregada = !tLineas_->FieldByName(QStringLiteral("Entregado")).IsNull();
    });
    if (linea == 0) return;
    if (entregada) {
        if (!Confirmar(TextosMostrador::tr("¿ Recuperar esta prenda ?"))) return;
        ResultadoEntrega r = ResultadoEntrega::NadaQueHacer;
        IntentarEnDataSet([&] { r = RecuperarPrenda(*datos_.Alias, linea); });
        Releer();
        if (r == ResultadoEntrega::Bloqueado) Informar(TextoAnulacionColgado());
        return;
    }
    // The date is checked before the question, so the user is not asked to confirm a delivery that
    // could not be dated.
    const std::optional<QDate> fecha = Fecha();
    if (!fecha) return;
    if (!Confirmar(TextosMostrador::tr("¿ Entregar esta prenda ?"))) return;
    QVector<PrendaAutomat> colgadas;
    const bool hecho =
        IntentarEnDataSet([&] { EntregarPrenda(*datos_.Alias, linea, *fecha, &colgadas); });
    // The grid is refreshed whether or not the write succeeded, so it shows what is stored; the
    // conveyor gets its order only if it did.
    Releer();
    if (hecho) EnviarColgadas(colgadas);
}
