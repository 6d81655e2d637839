/*
 * Loads one ticket and its garment lines by number through two queries of its own, and shows them
 * in boxes and a grid that cannot be typed in. AbrirTicket is the one loading path: it fills both
 * queries, moves the shared tickets table to the same ticket and ends in MostrarCabecera, which
 * copies the header into the boxes. The first showing of the window runs it, and collecting or
 * delivering runs it again so that new amounts and dates appear. Two constant tables drive both
 * the building of the widgets and the reading of the data, so the two stay in step.
 */
#include "counter/gui/form_tactil_ver_ticket.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/datos.h"
#include "app/estado.h"
#include "app/moneda.h"
#include "counter/gui/form_tactil_cobrar.h"
#include "counter/gui/form_tickets_imagenes.h"
#include "counter/gui/rejilla_tactil.h"
#include "counter/gui/ventanas_tactil.h"
#include "counter/importes_ticket.h"
#include "counter/impresion_ticket.h"
#include "counter/textos_mostrador.h"
#include "counter/ticket_factura.h"
#include "platform/db/consulta.h"
#include "platform/db/intentar.h"
#include "platform/db/tabla.h"
#include "platform/msg/mensajes.h"

namespace {

// One header box: the widget's name, the tbTicket_ field it shows and its place in the grid. The
// constructor uses the placing half and MostrarCabecera the data half.
struct CampoCabecera {
    // Becomes the box's object name and its key in cabecera_, so it has to be unique within
    // kCabecera.
    const char* caja;
    const char* campo;
    // True formats the value with MonedaGetText; false shows the field's own text.
    bool importe;
    const char* etiqueta;      // none: the box follows the one before (a name after its number)
    int fila, columna, ancho;  // in the header's grid of label and box columns
};

// A label takes one grid column and its box the next, so labelled entries in a row start at least
// two columns apart: "Cliente" at column 2 has its label in 2 and its box in 3. The name that
// follows has no label, starts at 4 and spans 4 columns, 4 to 7. The fields telefono2 and
// nombreven are aliases made by the join in AbrirTicket, not columns of the tickets table.
const CampoCabecera kCabecera[] = {
    {"edtTicket", "Ticket", false, QT_TRANSLATE_NOOP("TextosMostrador", "Albarán Nº"), 0, 0, 1},
    {"edtCliente", "Cliente", false, QT_TRANSLATE_NOOP("TextosMostrador", "Cliente"), 0, 2, 1},
    {"edtNombre", "Nombre", false, nullptr, 0, 4, 4},
    {"edtFecha", "Fecha", false, QT_TRANSLATE_NOOP("TextosMostrador", "Fecha"), 1, 0, 1},
    {"edtEntrega", "Entrega", false, QT_TRANSLATE_NOOP("TextosMostrador", "Fecha Entrega"), 1, 2,
     1},
    {"edtMovil", "telefono2", false, QT_TRANSLATE_NOOP("TextosMostrador", "Móvil"), 1, 4, 1},
    {"edtVendedor", "Vendedor", false, QT_TRANSLATE_NOOP("TextosMostrador", "Vendedor"), 2, 0, 1},
    {"edtNombreVen", "nombreven", false, nullptr, 2, 2, 2},
    {"edtDto", "Dto", false, QT_TRANSLATE_NOOP("TextosMostrador", "Dto"), 2, 4, 1},
    {"edtSerie", "Serie", false, QT_TRANSLATE_NOOP("TextosMostrador", "Serie"), 2, 6, 1},
    {"edtEntregado", "Entregado", true, QT_TRANSLATE_NOOP("TextosMostrador", "Entregado"), 3, 0, 1},
    {"edtTotal", "Total", true, QT_TRANSLATE_NOOP("TextosMostrador", "TOTAL"), 3, 2, 1},
    {"edtNumTicketFinal", "NumTicketFinal", false,
     QT_TRANSLATE_NOOP("TextosMostrador", "Nº Ticket"), 3, 4, 1},
    {"edtFechaFinal", "FechaFinal", false, QT_TRANSLATE_NOOP("TextosMostrador", "Fecha"), 3, 6, 1},
};

// The order here is both the order of the SELECT list in AbrirTicket and that of the grid. An
// entry added here is also read from Lineas.DB, so its field has to exist there.
const QList<ColumnaTactil> kLineas = {
    {"Articulo", QT_TRANSLATE_NOOP("TextosMostrador", "Artículo"), false},
    {"Descripcion", QT_TRANSLATE_NOOP("TextosMostrador", "Descripción"), false},
    {"Color", QT_TRANSLATE_NOOP("TextosMostrador", "Color"), false},
    {"Observaciones", QT_TRANSLATE_NOOP("TextosMostrador", "Observaciones"), false},
    {"Tipo", QT_TRANSLATE_NOOP("TextosMostrador", "Tipo"), false},
    {"Precio", QT_TRANSLATE_NOOP("TextosMostrador", "Precio"), true},
    {"Cantidad", QT_TRANSLATE_NOOP("TextosMostrador", "Cantidad"), false},
    {"Total", QT_TRANSLATE_NOOP("TextosMostrador", "Total"), true},
    {"Serie", QT_TRANSLATE_NOOP("TextosMostrador", "Serie"), false},
    {"Resguardo", QT_TRANSLATE_NOOP("TextosMostrador", "Resguardo"), false},
    {"Entregado", QT_TRANSLATE_NOOP("TextosMostrador", "Entregado"), false},
    {"Almacen", QT_TRANSLATE_NOOP("TextosMostrador", "Almacen"), false},
    {"Numero", QT_TRANSLATE_NOOP("TextosMostrador", "Percha"), false},
};

QPushButton* Orden(QWidget* dueno, const QString& texto, const char* nombre) {
    auto* b = new QPushButton(texto, dueno);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(130, 64);
    // Without this, QDialog could make one of the commands its default button and run it on Enter.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the window without reading any data; the ticket is loaded when the window is first shown.
TFormTactilVerTicket::TFormTactilVerTicket(TDatos& datos, qint64 ticket, QWidget* parent)
    : QDialog(parent),
      datos_(datos),
      ticketActual_(ticket),
      tbTicket_(new TConsulta(datos.Alias, this)),
      tbLineas_(new TConsulta(datos.Alias, this)) {
    setObjectName(QStringLiteral("TFormTactilVerTicket"));
    setWindowTitle(TextosMostrador::tr("Tickets"));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    setFont(f);
    tbTicket_->setObjectName(QStringLiteral("tbTicket"));
    tbLineas_->setObjectName(QStringLiteral("tbLineas"));
    // The lines' delivery dates show as dates, as the lines table shows them.
    tbLineas_->DefinirCampo(QStringLiteral("Entregado"), TipoCampo::Fecha);

    auto* rejilla = new QGridLayout;
    // Creates the boxes in table order and registers each in cabecera_, which the lookup of the
    // two amounts below and MostrarCabecera depend on.
    for (const CampoCabecera& c : kCabecera) {
        QLineEdit* e = Caja(c.caja);
        if (c.etiqueta) {
            rejilla->addWidget(new QLabel(TextosMostrador::tr(c.etiqueta), this), c.fila,
                               c.columna);
            rejilla->addWidget(e, c.fila, c.columna + 1, 1, c.ancho);
        } else {
            rejilla->addWidget(e, c.fila, c.columna, 1, c.ancho);
        }
    }
    // The factor applies on top of the window's own enlarged font, so these two amounts come out
    // at 1.3 x 1.3 = 1.69 times the size the dialog started with.
    for (QLineEdit* e : {cabecera_.value("edtTotal"), cabecera_.value("edtEntregado")}) {
        QFont g = e->font();
        g.setBold(true);
        g.setPointSizeF(g.pointSizeF() * 1.3);
        e->setFont(g);
        e->setAlignment(Qt::AlignRight);
    }

    auto* centro = new QHBoxLayout;
    grid_ = CrearRejillaTactil(tbLineas_, kLineas, "gridLineas", this, centro);

    auto* ordenes = new QHBoxLayout;
    // Makes a command button, connects it to a method of this class and adds it to the row, so the
    // order of the calls below is the order on screen.
    const auto orden = [&](const QString& texto, const char* nombre,
                           void (TFormTactilVerTicket::*f)()) {
        QPushButton* b = Orden(this, texto, nombre);
        connect(b, &QPushButton::clicked, this, f);
        ordenes->addWidget(b);
    };
    orden(TextosMostrador::tr("Imprimir"), "btnImprimir", &TFormTactilVerTicket::ImprimirClick);
    orden(TextosMostrador::tr("Imprimir Factura"), "btnImprimirFactura",
          &TFormTactilVerTicket::ImprimirFacturaClick);
    orden(TextosMostrador::tr("Cobrar"), "btnCobrar", &TFormTactilVerTicket::CobrarClick);
    orden(TextosMostrador::tr("Entregar"), "btnEntregar", &TFormTactilVerTicket::EntregarClick);
    orden(TextosMostrador::tr("Fotos"), "btnFotos", &TFormTactilVerTicket::FotosClick);
    ordenes->addStretch();
    QPushButton* cerrar = Orden(this, TextosMostrador::tr("Cerrar"), "btnCerrar");
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    ordenes->addWidget(cerrar);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(rejilla);
    capa->addLayout(centro, 1);
    capa->addLayout(ordenes);
    resize(1010, 720);
}

// Makes a box that can be neither typed in nor focused, and files it under its name for
// MostrarCabecera.
QLineEdit* TFormTactilVerTicket::Caja(const char* nombre) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumHeight(40);
    cabecera_.insert(QString::fromLatin1(nombre), e);
    return e;
}

void TFormTactilVerTicket::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends a show event again when a hidden or minimised window comes back; the flag keeps the
    // ticket from being read again then.
    if (mostrada_) return;
    mostrada_ = true;
    AbrirTicket();
}

// Can be called repeatedly: both queries are closed before their SQL is set again, and the number
// stays the one given to the constructor.
void TFormTactilVerTicket::AbrirTicket() {
    IntentarEnDataSet([&] {
        TBaseDatos& b = *datos_.Alias;
        const QString tic = QStringLiteral("Tickets.DB");
        const QString cli = QStringLiteral("Clientes.DB");
        const QString ven = QStringLiteral("Vendedores.DB");
        tbTicket_->Close();
        // LEFT JOIN keeps the ticket even when its customer or seller no longer exists; the joined
        // fields are then null and their boxes stay empty. The seller is matched on Tipo, which is
        // the key of the sellers' table. All names are passed in one arg call, so text inserted
        // for one marker is not searched for further markers.
        tbTicket_->SetSQL(
            QStringLiteral("SELECT a.*, b.%1 AS telefono, b.%2 AS telefono2, c.%3 AS nombreven "
                           "FROM %4 a LEFT JOIN %5 b ON (b.%6 = a.%7) "
                           "LEFT JOIN %8 c ON (c.%9 = a.%10) WHERE a.%11 = :ticket")
                .arg(b.NombreSql(cli, QStringLiteral("Telefono")),
                     b.NombreSql(cli, QStringLiteral("Telefono2")),
                     b.NombreSql(ven, QStringLiteral("Nombre")), b.NombreSql(tic), b.NombreSql(cli),
                     b.NombreSql(cli, QStringLiteral("Numero")),
                     b.NombreSql(tic, QStringLiteral("Cliente")), b.NombreSql(ven),
                     b.NombreSql(ven, QStringLiteral("Tipo")),
                     b.NombreSql(tic, QStringLiteral("Vendedor")),
                     b.NombreSql(tic, QStringLiteral("Ticket"))));
        // The number is bound as a double, which holds whole numbers exactly up to 2^53.
        tbTicket_->ParamByName(QStringLiteral("ticket")).SetAsFloat(double(ticketActual_));
        tbTicket_->Open();

        const QString lin = QStringLiteral("Lineas.DB");
        QStringList columnas;
        // Builds the column list from kLineas, so the query returns the fields the grid expects.
        for (const ColumnaTactil& c : kLineas)
            columnas << b.NombreSql(lin, QString::fromLatin1(c.campo));
        tbLineas_->Close();
        tbLineas_->SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :ticket ORDER BY %4")
                              .arg(columnas.join(QStringLiteral(", ")), b.NombreSql(lin),
                                   b.NombreSql(lin, QStringLiteral("Ticket")),
                                   b.NombreSql(lin, QStringLiteral("Linea"))));
        tbLineas_->ParamByName(QStringLiteral("ticket")).SetAsFloat(double(ticketActual_));
        tbLineas_->Open();
        // Done after Open, once the query has the fields that are to be labelled.
        RotularColumnasTactil(*tbLineas_, kLineas);

        TTabla& t = *datos_.tbTickets;
        // The shared table may not have been opened yet, and a key can be looked up only in an
        // open one. PagadoIntegramente afterwards reads its amounts from the record found here.
        if (!t.Active()) t.Open();
        t.FindKey({ticketActual_});
    });
    // Runs even when the reading above failed: with the query closed or empty, MostrarCabecera
    // blanks the boxes and no values of an earlier load remain.
    MostrarCabecera();
    grid_->resizeColumnsToContents();
}

void TFormTactilVerTicket::MostrarCabecera() {
    const bool hay = tbTicket_->Active() && !tbTicket_->IsEmpty();
    for (const CampoCabecera& c : kCabecera) {
        QLineEdit* e = cabecera_.value(QString::fromLatin1(c.caja));
        // FindField gives a pointer, so a field that is absent is handled like a null one: the box
        // is cleared.
        const TCampo* campo = hay ? tbTicket_->FindField(QString::fromLatin1(c.campo)) : nullptr;
        if (!campo || campo->IsNull()) {
            e->clear();
        } else {
            e->setText(c.importe ? MonedaGetText(campo->AsFloat()).trimmed() : campo->AsString());
        }
    }
}

// Compares total and paid amount on the shared table's current record, under the currency settings
// held in Estado. With no record it answers true, so neither CobrarClick nor EntregarClick opens a
// collection for nothing.
bool TFormTactilVerTicket::PagadoIntegramente() const {
    const TTabla& t = *datos_.tbTickets;
    if (!t.Active() || t.IsEmpty()) return true;
    return MismoImporteTicket(t.FieldByName(QStringLiteral("Total")).AsFloat(),
                              t.FieldByName(QStringLiteral("Entregado")).AsFloat(),
                              MonedaTicket{Estado.EraPesetas, Estado.EquivalenciaEuros});
}

void TFormTactilVerTicket::ImprimirClick() {
    // Printed as a ticket that is not new, with zero for both the amount handed over and the
    // change, since no collection goes with this print.
    IntentarEnDataSet([&] { ImprimirTicketTactil(datos_, false, 0, 0); });
}

void TFormTactilVerTicket::ImprimirFacturaClick() {
    const TCampo* final = tbTicket_->Active() && !tbTicket_->IsEmpty()
                              ? tbTicket_->FindField(QStringLiteral("NumTicketFinal"))
                              : nullptr;
    // A ticket without a final number has no invoice to print, and the command ends without a
    // message.
    if (!final || final->IsNull()) return;
    const qint64 numero = final->AsVariant().toLongLong();
    IntentarEnDataSet([&] { ImprimirTicketFactura(*datos_.Alias, numero); });
}

void TFormTactilVerTicket::CobrarClick() {
    if (PagadoIntegramente()) {
        Informar(TextosMostrador::tr(" Ticket pagado íntegramente "));
        return;
    }
    TFormTactilCobrar cobrar(datos_, this);
    // A cancelled collection leaves what is on screen as it was; an accepted one is read back to
    // show the new paid amount.
    if (cobrar.exec() == QDialog::Accepted) AbrirTicket();
}

void TFormTactilVerTicket::EntregarClick() {
    // Collection is offered first when money is owed, but its outcome is not checked: the delivery
    // opens even if the collection was cancelled.
    if (!PagadoIntegramente()) CobrarClick();
    EjecutarEntregaTactil(datos_, this);
    // The delivered garments show their date.
    AbrirTicket();
}

void TFormTactilVerTicket::FotosClick() {
    // The pictures window takes its ticket from the shared table, which AbrirTicket has placed on
    // the one shown here.
    TFormTicketsImagenes imagenes(datos_, this);
    imagenes.exec();
}
