/*
 * Browses, adds and deletes the pictures of one ticket through a table cursor limited to that
 * ticket's rows. The ticket number is fixed when the window is built, and so is the cursor's
 * range. Moving, adding and deleting all end in MostrarImagen, which loads the file of the current
 * row into the picture area. After a successful change the data module's own pictures table is
 * refreshed too, since it is a separate cursor on the same data.
 */
#include "counter/gui/form_tickets_imagenes.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/datos.h"
#include "app/estado.h"
#include "app/textos_comunes.h"
#include "counter/gui/form_capturar_imagen.h"
#include "counter/gui/form_imagen.h"
#include "counter/imagenes_ticket.h"
#include "counter/intentar_imagen.h"
#include "counter/textos_mostrador.h"
#include "masterdata/gui/area_imagen.h"
#include "platform/db/intentar.h"
#include "platform/db/tabla.h"
#include "platform/msg/mensajes.h"

namespace {

const QString kTicket = QStringLiteral("Ticket");

// The data module's pictures table shows what this window's cursor changed.
void RefrescarCompartida(TTabla& t) {
    // Refreshed only while browsing, so that a record being edited or inserted through the shared
    // table is not disturbed.
    if (t.Active() && t.State() == dsBrowse) t.Refresh();
}

}  // namespace

// Opens the cursor before the widgets are built and shows the first picture at the end. If opening
// fails the window still appears, with an empty area and commands that do nothing.
TFormTicketsImagenes::TFormTicketsImagenes(TDatos& datos, QWidget* parent)
    : QDialog(parent), datos_(datos), imagenes_(new TTabla(datos.Alias, this)) {
    setObjectName(QStringLiteral("TFormTicketsImagenes"));
    setWindowTitle(TextosMostrador::tr("Imágenes Tickets"));
    const TTabla& tickets = *datos_.tbTickets;
    // A ticket being inserted into an empty table has a number although the table may count as
    // empty, hence the test of the state. When neither condition holds, ticket_ stays 0 and
    // bNuevaClick refuses to store.
    if (tickets.Active() && (!tickets.IsEmpty() || tickets.State() == dsInsert))
        ticket_ = tickets.FieldByName(kTicket).AsVariant().toLongLong();

    imagenes_->setObjectName(QStringLiteral("tImagenes"));
    IntentarEnDataSet([this] {
        imagenes_->SetTableName(QStringLiteral("Imagenes.db"));
        imagenes_->SetIndexName(QStringLiteral("IndTicket"));
        // The same number at both ends of the range leaves just this ticket's rows. The index by
        // ticket has to be chosen first, because the range applies to the fields of the active
        // index.
        imagenes_->SetRange({ticket_}, {ticket_});
        imagenes_->Open();
    });

    imagen_ = new TAreaImagen(this);
    imagen_->setObjectName(QStringLiteral("Imagen"));
    imagen_->setMinimumSize(480, 360);
    // The image is asked for at the moment of the click, so the large view shows the picture then
    // in the area.
    connect(imagen_, &TAreaImagen::Pulsada, this,
            [this] { TFormImagen::Ver(this, imagen_->Imagen()); });

    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Keeps Enter from running a command through the dialog's default button.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* nueva = boton("bNueva", TextosMostrador::tr("Nueva Imágen"));
    connect(nueva, &QPushButton::clicked, this, &TFormTicketsImagenes::bNuevaClick);
    QPushButton* eliminar = boton("bEliminar", TextosMostrador::tr("Eliminar Imagen"));
    connect(eliminar, &QPushButton::clicked, this, &TFormTicketsImagenes::bEliminarClick);
    QPushButton* cerrar = boton("bCerrar", TextosMostrador::tr("Cerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);

    auto* abajo = new QHBoxLayout;
    const char* const nombres[] = {"NavPrimero", "NavAnterior", "NavSiguiente", "NavUltimo"};
    const char* const flechas[] = {"|<", "<", ">", ">|"};
    const QString pistas[] = {TextosMostrador::tr("Mover al primer registro"),
                              TextosMostrador::tr("Mover al registro anterior"),
                              TextosMostrador::tr("Mover al siguiente registro"),
                              TextosMostrador::tr("Mover al último registro")};
    // The position in the three arrays is also the number NavegadorClick switches on: 0 first, 1
    // previous, 2 next, 3 last. Reordering one array means reordering the others and the switch.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = boton(nombres[i], QString::fromLatin1(flechas[i]));
        b->setToolTip(pistas[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { NavegadorClick(i); });
        navegador_ << b;
        abajo->addWidget(b);
    }
    abajo->addStretch(1);
    for (QPushButton* b : {nueva, eliminar, cerrar}) abajo->addWidget(b);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(imagen_, 1);
    capa->addLayout(abajo);

    // The first picture of the ticket, when it has any.
    if (imagenes_->Active()) IntentarEnDataSet([this] { imagenes_->First(); });
    MostrarImagen();
}

TFormTicketsImagenes::~TFormTicketsImagenes() = default;

// Starts from a null image and replaces it only if there is a row, a path and a readable file.
// QImageReader returns a null image when reading fails, so a missing or damaged file empties the
// area and does not leave the previous picture there.
void TFormTicketsImagenes::MostrarImagen() {
    QImage imagen;
    if (imagenes_->Active() && !imagenes_->IsEmpty()) {
        const QString ruta =
            RutaImagenTicket(imagenes_->FieldByName(QStringLiteral("Imagen")).AsString(), ticket_);
        if (!ruta.isEmpty()) imagen = QImageReader(ruta).read();
    }
    imagen_->SetImagen(imagen);
}

// True means the change is refused and the user has already been told. Callers test it last, so
// the message does not appear when the command had nothing to do anyway.
bool TFormTicketsImagenes::EnConsulta() {
    if (!EsEmpresaConsulta(Estado.EmpresaActual)) return false;
    Informar(TextoEmpresaConsulta());
    return true;
}

void TFormTicketsImagenes::NavegadorClick(int boton) {
    if (!imagenes_->Active()) return;
    IntentarEnDataSet([&] {
        switch (boton) {
            case 0:
                imagenes_->First();
                break;
            case 1:
                imagenes_->Prior();
                break;
            case 2:
                imagenes_->Next();
                break;
            default:
                imagenes_->Last();
        }
    });
    // Outside the guarded block, so the area matches the cursor's row even after a failed move.
    MostrarImagen();
}

void TFormTicketsImagenes::bNuevaClick() {
    // A picture is filed under its ticket's number, so without a positive number there is nothing
    // to attach it to.
    if (!imagenes_->Active() || ticket_ <= 0 || EnConsulta()) return;
    TFormCapturarImagen captura(this);
    captura.exec();
    // Closed holding none (whichever way it was closed): nothing is stored.
    if (captura.Imagen().isNull()) return;
    // Storing and refreshing are guarded separately: the shared table is refreshed only if the
    // picture was stored, and a failing refresh does not undo the storing.
    if (IntentarImagen([&] { GuardarImagenTicket(*imagenes_, ticket_, captura.Imagen()); }))
        IntentarEnDataSet([this] { RefrescarCompartida(*datos_.tbImagen); });
    MostrarImagen();
}

void TFormTicketsImagenes::bEliminarClick() {
    if (!imagenes_->Active() || imagenes_->IsEmpty() || EnConsulta()) return;
    if (IntentarImagen([this] { BorrarImagenTicket(*imagenes_); }))
        IntentarEnDataSet([this] { RefrescarCompartida(*datos_.tbImagen); });
    // Shows whichever row the cursor stands on after the deletion, or an empty area when that was
    // the last picture.
    MostrarImagen();
}
