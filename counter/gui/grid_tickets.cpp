/*
 * Runs the counter's main ticket window, where tickets are browsed, created, collected, printed
 * and delivered, on the data module's shared tickets and lines tables. The state of the tickets
 * table decides the mode: inserting means a ticket is being created, and SetReadOnly,
 * SetToolBarEnable and SetBotonNuevo bring the controls in line with it. Nuevo takes a number and
 * starts the record, EntrarEnLineas moves on to the garments, and printing, collecting, leaving or
 * cancelling ends the creation. Each start in alta_ has to be closed by its Terminar or Cancelar,
 * and GuardarODescartar settles pending edits before most moves to another ticket. Leaving a
 * header box runs its checks through eventFilter, a moment after the focus has moved.
 */
#include "counter/gui/grid_tickets.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/claves_ventanas.h"
#include "app/datos.h"
#include "app/emisor_alertas_datos.h"
#include "app/estado.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "app/servicio_percha.h"
#include "app/textos_comunes.h"
#include "counter/albaranes_pendientes.h"
#include "counter/alerta_colgado.h"
#include "counter/asignador_resguardos.h"
#include "counter/cableado_mostrador.h"
#include "counter/consultas_mostrador.h"
#include "counter/datos_cabecera.h"
#include "counter/entrega_prendas.h"
#include "counter/entrega_ticket.h"
#include "counter/envio_automat.h"
#include "counter/grabacion_venta_tactil.h"
#include "counter/gui/buscar_albaranes.h"
#include "counter/gui/buscar_tickets_pendientes.h"
#include "counter/gui/enlace_cabecera.h"
#include "counter/gui/form_asignar_tarjeta.h"
#include "counter/gui/form_entregas.h"
#include "counter/gui/form_esperar.h"
#include "counter/gui/form_facturar.h"
#include "counter/gui/form_nueva_fecha.h"
#include "counter/gui/form_observaciones.h"
#include "counter/gui/form_tickets_imagenes.h"
#include "counter/gui/mant_control_cobros.h"
#include "counter/gui/mant_control_pagos.h"
#include "counter/gui/mant_sel_cli.h"
#include "counter/gui/prendas_pendientes.h"
#include "counter/gui/rejilla_lineas.h"
#include "counter/gui/ventanas_tactil.h"
#include "counter/importes_cobro.h"
#include "counter/importes_ticket.h"
#include "counter/impresion_resguardos.h"
#include "counter/impresion_ticket.h"
#include "counter/impresora_datos.h"
#include "counter/modelo_lineas.h"
#include "counter/numeracion_tickets.h"
#include "counter/prendas_automat.h"
#include "counter/reglas_tickets.h"
#include "counter/tarjeta_cliente.h"
#include "counter/textos_mostrador.h"
#include "counter/ticket_factura.h"
#include "counter/ticket_final.h"
#include "masterdata/clientes_reglas.h"
#include "masterdata/gui/buscar_articulos.h"
#include "masterdata/gui/buscar_codigo.h"
#include "masterdata/gui/form_buscar_clientes.h"
#include "masterdata/gui/mant_clientes.h"
#include "masterdata/gui/mant_maestro.h"
#include "masterdata/maestros_tienda.h"
#include "platform/db/intentar.h"
#include "platform/db/tabla.h"
#include "platform/msg/mensajes.h"
#include "platform/paths/rutas.h"
#include "platform/texto/fecha.h"

namespace {

// Converts a UTF-8 literal as it stands, without looking up a translation.
QString T(const char* texto) { return QString::fromUtf8(texto); }

const QString kTicket = QStringLiteral("Ticket");
const QString kCliente = QStringLiteral("Cliente");
const QString kNombre = QStringLiteral("Nombre");
const QString kVendedor = QStringLiteral("Vendedor");
const QString kSerie = QStringLiteral("Serie");
const QString kFecha = QStringLiteral("Fecha");
const QString kEntrega = QStringLiteral("Entrega");

// The colours of the grid's alternate rows, browsing and editing.
const QColor kFilaLectura(0xB5, 0xB5, 0xB5);
// Used by SetReadOnly as the alternate row colour while a ticket can be edited.
const QColor kFilaEdicion(0x9C, 0xBE, 0xE0);

// Keeps "no value" apart from zero: a null field gives nullopt, a stored 0 gives 0. Nuevo relies
// on this and then treats seller 0 as none by itself.
std::optional<qint64> Entero(const TCampo& c) {
    if (c.IsNull()) return std::nullopt;
    return c.AsInteger();
}

// Changes just the background of the typing area on a copy of the palette, leaving the other
// colours of the widget as they are.
void Colorear(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// Only an explicit Yes gives true; whatever else closes the message counts as No.
bool Pregunta(const QString& texto, const QString& titulo) {
    return MostrarMensaje(TipoMensaje::Pregunta, texto, titulo, BotonSi | BotonNo, BotonNo) ==
           BotonSi;
}

QString TextoNoEncontrado() {
    return TextosMostrador::tr(" El registro no ha sido encontrado. ¿Desea darlo de alta? ");
}

QString TituloAdvertencia() { return TextosMostrador::tr("¡ ADVERTENCIA !"); }

}  // namespace

// The file given to alta_ lets showEvent find a ticket whose creation was cut short. The
// connections come after Construir because Mostrar writes to labels and boxes created there. Since
// they listen to the shared table, the header also follows changes made from other windows.
TGridTickets::TGridTickets(TDatos& datos, QWidget* parent, const TCatalogoVentanas* catalogo)
    : QDialog(parent),
      datos_(datos),
      catalogo_(catalogo),
      alta_(std::make_unique<TAltaTicket>(
          datos, Rutas::Unir(Rutas::CarpetaUsuario(), QStringLiteral("TicketEnCurso.ini")))) {
    setObjectName(QStringLiteral("TGridTickets"));
    setWindowTitle(TextosMostrador::tr("Albaranes de Venta"));
    Construir();
    connect(datos_.tbTickets, &TDataSet::FilaCambiada, this, &TGridTickets::Mostrar);
    connect(datos_.tbTickets, &TDataSet::EstadoCambiado, this, &TGridTickets::Mostrar);
    connect(datos_.tbTickets, &TDataSet::DatosCambiados, this, &TGridTickets::Mostrar);
    connect(datos_.tbTickets, &TDataSet::CampoCambiado, this, [this] { Mostrar(); });
    resize(1100, 640);
}

TGridTickets::~TGridTickets() = default;

QColor TGridTickets::ColorEdicion() const { return QColor(0xDA, 0xE7, 0xF3); }

// Taken from the palette on each call, so boxes that cannot be edited look like the window's own
// surface under whatever theme is in use.
QColor TGridTickets::ColorLectura() const { return palette().color(QPalette::Button); }

// ---- construction

QLineEdit* TGridTickets::Caja(const char* nombre, const char* campo, int ancho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    // Room for the given number of average characters plus 12 pixels for the frame: 10 characters
    // of 7 pixels give 10 x 7 + 12 = 82.
    e->setMinimumWidth(ancho * e->fontMetrics().averageCharWidth() + 12);
    // Brings the box's Enter key and focus changes to eventFilter, where the exit checks start.
    e->installEventFilter(this);
    // A box given no field has no link to the table. That is the case of the ticket number, which
    // doubles as a search box, and of the mobile; MostrarNumero and Mostrar fill those by hand.
    if (campo)
        enlaces_.insert(e, new TEnlaceCabecera(e, datos_.tbTickets, QString::fromLatin1(campo)));
    return e;
}

QPushButton* TGridTickets::Boton(const char* nombre, const QString& texto,
                                 void (TGridTickets::*orden)()) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    // The commands never take the focus from the box or cell being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    // Enter is used to move between boxes, so no button may become the dialog's default and react
    // to it.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, orden);
    return b;
}

QAction* TGridTickets::Accion(const char* nombre, const QString& texto, const QKeySequence& tecla,
                              void (TGridTickets::*orden)()) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nombre));
    // An action made with an empty key sequence is reachable from the pop-up menu alone.
    if (!tecla.isEmpty()) {
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, orden);
    // Adding the action to the window makes its shortcut work while the menu is closed; adding it
    // to the menu makes it visible there.
    addAction(a);
    menu_->addAction(a);
    return a;
}

// Finds a button by its object name. A name that does not exist gives null, and the callers use
// the result without testing it, so renaming a button in Construir means changing its uses too.
QPushButton* TGridTickets::BotonDe(const char* nombre) const {
    return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

// The same lookup for the menu's actions, with the same dependence on the names given in
// Construir.
QAction* TGridTickets::AccionDe(const char* nombre) const {
    return findChild<QAction*>(QString::fromLatin1(nombre));
}

// The menu is created first because Accion adds to it. SetBotonNuevo comes last because it looks
// up both the button and the action by name, and it gives the button its text, which is empty
// until then.
void TGridTickets::Construir() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Popup"));

    // The header.
    editTicket_ = Caja("EditTicket", nullptr, 10);
    buscarTicket_ = new QToolButton(this);
    buscarTicket_->setObjectName(QStringLiteral("bBuscarTicket"));
    buscarTicket_->setText(QStringLiteral("..."));
    buscarTicket_->setFocusPolicy(Qt::NoFocus);
    connect(buscarTicket_, &QToolButton::clicked, this, &TGridTickets::BotonModificarClick);
    editCliente_ = Caja("editCliente", "Cliente", 6);
    auto* buscarCliente = new QToolButton(this);
    buscarCliente->setObjectName(QStringLiteral("bBuscarClienteCaja"));
    buscarCliente->setText(QStringLiteral("..."));
    buscarCliente->setFocusPolicy(Qt::NoFocus);
    connect(buscarCliente, &QToolButton::clicked, this, &TGridTickets::BotonBuscarCliClick);
    QLineEdit* nombre = Caja("EditNombre", "Nombre", 30);
    QLineEdit* dto = Caja("eDto", "Dto", 4);
    editFecha_ = Caja("EditFecha", "Fecha", 10);
    QLineEdit* entrega = Caja("EditFEntrega", "Entrega", 10);
    eMovil_ = Caja("eMovil", nullptr, 12);
    editVen_ = Caja("EditVen", "Vendedor", 4);
    auto* buscarVen = new QToolButton(this);
    buscarVen->setObjectName(QStringLiteral("bBuscarVendedor"));
    buscarVen->setText(QStringLiteral("..."));
    buscarVen->setFocusPolicy(Qt::NoFocus);
    connect(buscarVen, &QToolButton::clicked, this, &TGridTickets::BuscarVendedor);
    QLineEdit* venNom = Caja("EditVenNom", "NombreVendedor", 20);
    QLineEdit* serie = Caja("EditSerie", "Serie", 2);
    QLineEdit* final = Caja("wwDBEdit1", "NumTicketFinal", 8);
    QLineEdit* fechaFinal = Caja("wwDBEdit2", "FechaFinal", 10);
    // These four show data that comes from elsewhere, so they take neither focus nor typing.
    // SetReadOnly leaves them out of its list, and they stay locked while a ticket is being
    // created.
    for (QLineEdit* e : {nombre, venNom, final, fechaFinal}) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setReadOnly(true);
    }
    dbText1_ = new QLabel(this);
    dbText1_->setObjectName(QStringLiteral("DBText1"));
    dbText2_ = new QLabel(this);
    dbText2_->setObjectName(QStringLiteral("DBText2"));
    for (QLabel* l : {dbText1_, dbText2_}) {
        // Shows the text literally, even if it should contain something that looks like markup.
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.6);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    auto* cabecera = new QGridLayout;
    const auto etiqueta = [this](const QString& t) {
        auto* l = new QLabel(t, this);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    const auto par = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(a);
        h->addWidget(b);
        return h;
    };
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Nº Albarán")), 0, 0);
    cabecera->addLayout(par(editTicket_, buscarTicket_), 0, 1);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Cliente")), 0, 2);
    cabecera->addLayout(par(editCliente_, buscarCliente), 0, 3);
    cabecera->addWidget(nombre, 0, 4, 1, 3);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Dto")), 0, 7);
    cabecera->addWidget(dto, 0, 8);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Fecha")), 1, 0);
    cabecera->addWidget(editFecha_, 1, 1);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("F. Entrega")), 1, 2);
    cabecera->addWidget(entrega, 1, 3);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Móvil")), 1, 4);
    cabecera->addWidget(eMovil_, 1, 5);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Vendedor")), 2, 0);
    cabecera->addLayout(par(editVen_, buscarVen), 2, 1);
    cabecera->addWidget(venNom, 2, 2, 1, 2);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Serie")), 2, 4);
    cabecera->addWidget(serie, 2, 5);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Ticket Nº")), 1, 7);
    cabecera->addWidget(final, 1, 8);
    cabecera->addWidget(etiqueta(TextosMostrador::tr("Fecha")), 2, 7);
    cabecera->addWidget(fechaFinal, 2, 8);
    auto* importes = new QGridLayout;
    importes->addWidget(etiqueta(TextosMostrador::tr("IMP. ENTREGADO")), 0, 0);
    importes->addWidget(dbText2_, 0, 1);
    importes->addWidget(etiqueta(TextosMostrador::tr("TOTAL ALBARÁN")), 1, 0);
    importes->addWidget(dbText1_, 1, 1);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(cabecera, 1);
    arriba->addLayout(importes);

    // The line grid.
    grid_ = new TRejillaLineas(datos_, this);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->installEventFilter(this);
    // Gives the grid its article search: the typed text is placed in the search window, and the
    // chosen reference comes back. Closing the window without choosing gives nullopt, which is
    // distinct from any reference.
    grid_->SetBuscador([this](const QString& texto) -> std::optional<QString> {
        TBuscarArticulos buscar(datos_.tbArt, datos_.tbProductos, datos_.tbAlmacen, this);
        buscar.eBuscar()->setText(texto);
        if (buscar.exec() != Accepted) return std::nullopt;
        return buscar.Referencia();
    });
    // The grid reports what the user wants and this window carries it out, so a deletion or hanger
    // request made in the grid passes the same checks as the menu command.
    connect(grid_, &TRejillaLineas::Entrada, this, &TGridTickets::EntrarEnLineas);
    connect(grid_, &TRejillaLineas::BorrarLinea, this, &TGridTickets::EliminarLineaTicketClick);
    connect(grid_, &TRejillaLineas::AsignarPercha, this, &TGridTickets::AsignarPerchaClick);

    // The commands of the ticket shown.
    auto* ordenes = new QHBoxLayout;
    ordenes->setSpacing(2);
    ordenes->addWidget(
        Boton("BotonPagos", TextosMostrador::tr("&Pagos F5"), &TGridTickets::BotonPagosClick));
    ordenes->addWidget(
        Boton("BotonCobrar", TextosMostrador::tr("C&obrar F6"), &TGridTickets::BotonCobrarClick));
    ordenes->addWidget(
        Boton("BotonEntregar",
              TextosMostrador::tr("&Entregar ") + u'\n' + TextosMostrador::tr("Prendas F7"),
              &TGridTickets::BotonEntregarClick));
    ordenes->addWidget(
        Boton("BotonCajon", TextosMostrador::tr("Abrir") + u'\n' + TextosMostrador::tr("C&ajon F8"),
              &TGridTickets::BotonCajonClick));
    ordenes->addWidget(Boton("BotonImprimir",
                             TextosMostrador::tr("&Imp. Albarán ") + u'\n' + QStringLiteral("F9"),
                             &TGridTickets::BotonImprimirClick));
    ordenes->addWidget(Boton(
        "BotonPend", TextosMostrador::tr("Albarán F12") + u'\n' + TextosMostrador::tr("Pendientes"),
        &TGridTickets::BotonPendClick));
    ordenes->addWidget(
        Boton("bPerchero", TextosMostrador::tr("Perchero"), &TGridTickets::bPercheroClick));
    ordenes->addWidget(Boton("btnPrintFac",
                             TextosMostrador::tr("Ticket") + u'\n' + TextosMostrador::tr("Factura"),
                             &TGridTickets::btnPrintFacClick));
    ordenes->addWidget(Boton("bNuevoTactil",
                             TextosMostrador::tr("&Nuevo") + u'\n' + TextosMostrador::tr(" Tactil"),
                             &TGridTickets::bNuevoTactilClick));
    ordenes->addWidget(
        Boton("bOBserva", TextosMostrador::tr("Observaciones"), &TGridTickets::bObservaClick));
    ordenes->addWidget(
        Boton("bConsumos", TextosMostrador::tr("Consumos"), &TGridTickets::bConsumosClick));
    ordenes->addWidget(Boton("bImagen", TextosMostrador::tr("Fotos"), &TGridTickets::bImagenClick));
    ordenes->addWidget(
        Boton("btnAsignar", TextosMostrador::tr("Asignar") + u'\n' + TextosMostrador::tr("Tarjeta"),
              &TGridTickets::btnAsignarClick));
    ordenes->addStretch(1);

    // The lifecycle commands, the navigator below.
    auto* abajo = new QHBoxLayout;
    // Created without text: SetBotonNuevo writes "Nuevo" or "Cancelar" on it according to the
    // mode.
    abajo->addWidget(Boton("BotonNuevo", QString(), &TGridTickets::BotonNuevoClick));
    abajo->addWidget(Boton("BotonModificar", TextosMostrador::tr("&Buscar F4"),
                           &TGridTickets::BotonModificarClick));
    abajo->addWidget(Boton(
        "BotonNuevoCli", TextosMostrador::tr("Nuevo") + u'\n' + TextosMostrador::tr("Cliente F10"),
        &TGridTickets::BotonNuevoCliClick));
    abajo->addWidget(
        Boton("BotonBuscarCli",
              TextosMostrador::tr("B&uscar") + u'\n' + TextosMostrador::tr("Cliente F11"),
              &TGridTickets::BotonBuscarCliClick));
    abajo->addStretch(1);
    const char* const navegador[] = {"NavPrimero", "NavAnterior", "NavSiguiente", "NavUltimo"};
    const char* const flechas[] = {"|<", "<", ">", ">|"};
    // The position in the arrays is the number handed to NavegadorClick, so the order of the names
    // and arrows has to match the values it compares with.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(flechas[i]), this);
        b->setObjectName(QString::fromLatin1(navegador[i]));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        // Held down, a button repeats: the first time after 500 ms, then every 100 ms.
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(500);
        b->setAutoRepeatInterval(100);
        connect(b, &QPushButton::clicked, this, [this, i] { NavegadorClick(i); });
        navegador_ << b;
        abajo->addWidget(b);
    }
    abajo->addStretch(1);
    abajo->addWidget(Boton("BotonCerrar", TextosMostrador::tr("&Cerrar"), &TGridTickets::reject));

    // The pop-up menu and the keys.
    Accion("Nuevo1", TextosMostrador::tr("Nuevo"), Qt::Key_F3, &TGridTickets::BotonNuevoClick);
    Accion("Buscar1", TextosMostrador::tr("Buscar Ticket"), Qt::Key_F4,
           &TGridTickets::BotonModificarClick);
    Accion("NuevoCliente", TextosMostrador::tr("Nuevo Cliente"), Qt::Key_F10,
           &TGridTickets::BotonNuevoCliClick);
    Accion("MenuBuscarCliente", TextosMostrador::tr("Buscar Cliente"), Qt::Key_F11,
           &TGridTickets::BotonBuscarCliClick);
    Accion("EliminarLineaTicket", TextosMostrador::tr("Eliminar Linea Ticket"),
           QKeySequence(Qt::CTRL | Qt::Key_Delete), &TGridTickets::EliminarLineaTicketClick);
    menu_->addSeparator();
    Accion("Pagos1", TextosMostrador::tr("Pagos"), Qt::Key_F5, &TGridTickets::BotonPagosClick);
    Accion("Cobrar1", TextosMostrador::tr("Cobrar"), Qt::Key_F6, &TGridTickets::BotonCobrarClick);
    Accion("Entregas1", TextosMostrador::tr("Entregas"), Qt::Key_F7,
           &TGridTickets::BotonEntregarClick);
    Accion("AbrirCajon1", TextosMostrador::tr("Abrir Cajon"), Qt::Key_F8,
           &TGridTickets::BotonCajonClick);
    Accion("Imprimir1", TextosMostrador::tr("Imprimir"), Qt::Key_F9,
           &TGridTickets::BotonImprimirClick);
    Accion("mBuscarPen", TextosMostrador::tr("Buscar T. Pendientes"), Qt::Key_F12,
           &TGridTickets::BotonPendClick);
    Accion("AsignarPercha1", TextosMostrador::tr("Asignar Percha"), {},
           &TGridTickets::AsignarPerchaClick);
    Accion("mImprimirResguardo", TextosMostrador::tr("Imprimir Resguardo"),
           QKeySequence(Qt::CTRL | Qt::Key_R), &TGridTickets::mImprimirResguardoClick);
    Accion("mImprimirFacTicket", TextosMostrador::tr("Imprimir Factura Ticket "),
           QKeySequence(Qt::CTRL | Qt::Key_I), &TGridTickets::mImprimirFacTicketClick);
    Accion("mTicketFinal", TextosMostrador::tr("Generar Ticket Final"),
           QKeySequence(Qt::CTRL | Qt::Key_G), &TGridTickets::mTicketFinalClick);
    Accion("EnviarficheroBattista1", TextosMostrador::tr("Enviar fichero Battista"), {},
           &TGridTickets::EnviarFicheroBattistaClick);
    QAction* observa =
        Accion("mObserva", TextosMostrador::tr("&Observaciones"), {}, &TGridTickets::bObservaClick);
    observa->setEnabled(false);

    auto* capa = new QVBoxLayout(this);
    // Narrow margins: the thirteen commands fit side by side on a 1024-pixel counter screen.
    capa->setContentsMargins(6, 6, 6, 6);
    capa->addLayout(arriba);
    capa->addLayout(ordenes);
    capa->addWidget(grid_, 1);
    capa->addLayout(abajo);
    // Starts in the mode where the button creates a ticket.
    SetBotonNuevo(0);
}

// ---- showing the ticket

void TGridTickets::Mostrar() {
    // Runs on each row, state, data or field change of the tickets table, so it only copies values
    // to the screen and changes nothing in the table.
    TTabla& t = *datos_.tbTickets;
    const bool hay = t.Active() && !t.IsEmpty();
    dbText1_->setText(hay ? t.FieldByName(QStringLiteral("Total")).DisplayText().trimmed()
                          : QString());
    dbText2_->setText(hay ? t.FieldByName(QStringLiteral("Entregado")).DisplayText().trimmed()
                          : QString());
    // While the user is in the mobile box its text is not replaced, or a change in another field
    // would wipe out what is being typed.
    if (!eMovil_->hasFocus())
        eMovil_->setText(hay ? t.FieldByName(QStringLiteral("Movil")).DisplayText() : QString());
    // The number is rewritten unless the user may be typing one to search for, which needs both
    // the focus and an editable box.
    if (!editTicket_->hasFocus() || editTicket_->isReadOnly()) MostrarNumero();
}

void TGridTickets::MostrarNumero() {
    TTabla& t = *datos_.tbTickets;
    const bool hay = t.Active() && !t.IsEmpty();
    editTicket_->setText(hay ? t.FieldByName(kTicket).AsString() : QString());
    // With the number selected, the next digits typed replace it and do not join on to it.
    editTicket_->selectAll();
}

// Ready for the next number. The focus is asked for only when the box can take it; the text is
// selected either way.
void TGridTickets::FocoEnTicket() {
    if (editTicket_->isEnabled() && editTicket_->isVisible()) editTicket_->setFocus();
    editTicket_->selectAll();
}

void TGridTickets::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The start-up work below belongs to the first showing; later show events leave the ticket on
    // screen alone.
    if (mostrada_) return;
    mostrada_ = true;
    // Done before a ticket is chosen, so that a cancelled leftover is gone when the table is
    // looked at below.
    IntentarEnDataSet([this] {
        if (const std::optional<qint64> n = alta_->RecuperarInterrumpido()) {
            Informar(TextosMostrador::tr(" El albarán %1 quedó a medias la última vez que se "
                                         "cerró el programa: se ha cancelado y sus prendas se "
                                         "han borrado ")
                         .arg(*n));
        }
    });
    BotonDe("bPerchero")->setEnabled(Estado.PerchaMotorizada);
    // The whole button disappears when the parameter is off, whereas the one above is merely
    // greyed out.
    BotonDe("btnAsignar")->setVisible(ParametrosLeidos(*datos_.Alias, {kBattista}).Si(kBattista));
    // Roomy where the screen allows it, never wider or taller than the screen of a small counter.
    layout()->activate();
    // The window is cut to the screen and then raised to the smallest size its contents accept.
    // With 1100 x 640 on a free area of 1024 x 740 it becomes 1024 x 640, unless the layout needs
    // more; in that case the layout's minimum wins.
    if (const QScreen* s = screen())
        resize(size().boundedTo(s->availableGeometry().size()).expandedTo(minimumSizeHint()));
    TTabla& t = *datos_.tbTickets;
    // With tickets stored, the window opens on the last one for reading. With none, it goes
    // straight into creating the first.
    if (!t.IsEmpty()) {
        ticketNuevo_ = false;
        IntentarEnDataSet([&] {
            t.Last();
            ReglasTickets(datos_).CalcularTotalTicket();
        });
        // Called after the move, so the controls are set for browsing before the number is shown
        // and selected.
        SetReadOnly(true, ColorLectura());
        fechaAnterior_ = t.FieldByName(kFecha).AsDate();
        MostrarNumero();
        FocoEnTicket();
    } else {
        BotonNuevoClick();
    }
}

// ---- the states

void TGridTickets::SetReadOnly(bool readOnly, const QColor& color) {
    // These boxes switch together between reading and editing. The mobile has no link to a field,
    // so it is locked directly; for a linked box the link has to know, because it governs writing
    // to the table.
    for (const char* nombre :
         {"editCliente", "eMovil", "eDto", "EditFEntrega", "EditVen", "EditSerie"}) {
        auto* e = findChild<QLineEdit*>(QString::fromLatin1(nombre));
        if (TEnlaceCabecera* enlace = enlaces_.value(e)) {
            enlace->SetBloqueado(readOnly);
        } else {
            e->setReadOnly(readOnly);
        }
        Colorear(e, color);
        // While reading, a box can still be clicked to select and copy its text, but Tab skips it.
        // While editing, Tab stops at each of them.
        e->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    }
    // The date follows only when parameter 5 lets it be typed.
    const bool fechaLibre =
        ParametrosLeidos(*datos_.Alias, {kBloquearFechaTickets}).Literal(kBloquearFechaTickets) ==
        u"N";
    // Only the literal "N" frees the date; any other value keeps it locked, in its reading colour
    // and out of reach of the focus, in both modes.
    enlaces_.value(editFecha_)->SetBloqueado(fechaLibre ? readOnly : true);
    Colorear(editFecha_, fechaLibre ? color : ColorLectura());
    editFecha_->setFocusPolicy(fechaLibre ? (readOnly ? Qt::ClickFocus : Qt::StrongFocus)
                                          : Qt::NoFocus);

    // The number box works the other way round from the rest: it accepts typing while a ticket is
    // read, to search for another, and is locked while one is being created, because its number
    // has been assigned.
    editTicket_->setReadOnly(!readOnly);
    buscarTicket_->setVisible(readOnly);
    Colorear(editTicket_, readOnly ? QColor(Qt::white) : ColorLectura());

    grid_->SetSoloLectura(readOnly);
    QPalette p = grid_->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::AlternateBase, readOnly ? kFilaLectura : kFilaEdicion);
    grid_->setPalette(p);
    grid_->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    // Covers the menu entry and Ctrl+Delete together, since both are this one action.
    AccionDe("EliminarLineaTicket")->setEnabled(!readOnly);
}

// Holds or releases the commands that would leave the ticket. Nuevo calls it with false, false,
// which leaves the customer commands usable; EntrarEnLineas then calls it with false, true to shut
// those too. Ending a creation calls it with true, true.
void TGridTickets::SetToolBarEnable(bool activar, bool clientes) {
    if (clientes) {
        for (const char* b : {"BotonNuevoCli", "BotonBuscarCli"}) BotonDe(b)->setEnabled(activar);
        for (const char* a : {"NuevoCliente", "MenuBuscarCliente", "mBuscarPen"})
            AccionDe(a)->setEnabled(activar);
        // The customer box is locked whenever this branch runs, even when the commands are being
        // released: in one case the garments have been started, in the other the ticket is back to
        // reading.
        enlaces_.value(editCliente_)->SetBloqueado(true);
        Colorear(editCliente_, ColorLectura());
        editCliente_->setFocusPolicy(Qt::ClickFocus);
    }
    // Disabling "BotonCerrar" also keeps the window open, because closeEvent tests that button.
    for (const char* b : {"bNuevoTactil", "BotonModificar", "BotonPagos", "BotonCobrar",
                          "BotonEntregar", "BotonCajon", "BotonPend", "BotonCerrar"})
        BotonDe(b)->setEnabled(activar);
    // The actions are disabled along with the buttons; otherwise their function keys would still
    // work.
    for (const char* a : {"mBuscarPen", "Buscar1", "Pagos1", "Cobrar1", "Entregas1", "AbrirCajon1"})
        AccionDe(a)->setEnabled(activar);
    for (QPushButton* b : navegador_) b->setEnabled(activar);
}

// Mode 0 makes the button and F3 create a ticket, mode 1 makes them cancel the one being created.
// BotonNuevoClick reads the stored mode, so text and effect change together.
void TGridTickets::SetBotonNuevo(int modo) {
    QPushButton* b = BotonDe("BotonNuevo");
    QAction* a = AccionDe("Nuevo1");
    if (modo == 0) {
        b->setText(TextosMostrador::tr("Nuevo") + u'\r' + TextosMostrador::tr("Nuevo F3"));
        b->setToolTip(TextosMostrador::tr("Nuevo Albarán |Añade un nuevo albarán"));
        a->setText(TextosMostrador::tr("Nuevo"));
    } else {
        b->setText(TextosMostrador::tr("Cancelar") + u'\r' + TextosMostrador::tr("Nuevo F3"));
        b->setToolTip(TextosMostrador::tr("Cancelar| Cancela este albarán"));
        a->setText(TextosMostrador::tr("Cancelar"));
    }
    // Qt draws a line break with "\n".
    b->setText(b->text().replace(u'\r', u'\n'));
    modoNuevo_ = modo;
    b->setEnabled(true);
}

// True means the company is one for consultation only and the user has been told; the caller has
// to stop. It shows a message, so it belongs after the tests that end a command silently.
bool TGridTickets::EnConsulta() {
    if (!EsEmpresaConsulta(Estado.EmpresaActual)) return false;
    Informar(TextoEmpresaConsulta());
    return true;
}

// The table's own state is the test, so the answer changes by itself as soon as the record is
// posted or cancelled.
bool TGridTickets::CreandoTicket() { return datos_.tbTickets->State() == dsInsert; }

// ---- numbers, new ticket, cancel, leaving a ticket

qint64 TGridTickets::SiguienteNumero() {
    // Gives 0 when the company is for consultation or when reading the number fails, so 0 stands
    // for "no number".
    if (EnConsulta()) return 0;
    qint64 n = 0;
    IntentarEnDataSet([&] { n = SiguienteNumeroLibre(datos_); });
    return n;
}

void TGridTickets::BotonNuevoClick() {
    if (modoNuevo_ == 1) {
        CancelarTicket();
    } else {
        Nuevo();
    }
}

// Settles whatever is pending before the window moves to another ticket, closes or prints. A
// ticket with stored lines is posted, one without is cancelled. False means something could not be
// stored and the caller has to stay where it is; true does not mean the ticket was kept.
bool TGridTickets::GuardarODescartar() {
    grid_->setCurrentIndex(grid_->currentIndex());  // closes a cell editor, keeping its text
    TTabla& t = *datos_.tbTickets;
    TTabla& l = *datos_.tbLineas;
    // The line goes first: the count of lines below is read from the database, so a garment not
    // yet stored there would not count and its ticket would be dropped.
    if (!IntentarEnDataSet([&] {
            if (l.Active() && (l.State() == dsInsert || l.State() == dsEdit)) l.CheckBrowseMode();
        }))
        return false;
    if (t.State() != dsInsert && t.State() != dsEdit) return true;
    // Noted now, because after Post or Cancel the table no longer says that the ticket was new.
    const bool nuevo = t.State() == dsInsert;
    const std::optional<qint64> numero = Entero(t.FieldByName(kTicket));
    // A ticket without a number counts as having no lines, and so is cancelled.
    const bool conLineas = numero && !LeerLineasTicket(*datos_.Alias, *numero).totales.isEmpty();
    if (!IntentarEnDataSet([&] { conLineas ? t.Post() : t.Cancel(); })) return false;
    // Both outcomes end the creation, so alta_ closes its record of it either way; a failed Post
    // or Cancel has returned before this.
    if (nuevo) alta_->Terminar();
    return true;
}

// Starts a ticket in a fixed order: settle the old one, gather the seller and series, take a
// number, insert the record, and only then switch the controls to editing. A failure before the
// record exists leaves the window in its reading mode.
void TGridTickets::Nuevo() {
    if (EnConsulta()) return;
    if (!GuardarODescartar()) return;
    TTabla& t = *datos_.tbTickets;
    // Reads the current ticket again before its seller is taken over, in case it was changed
    // elsewhere.
    IntentarEnDataSet([&] {
        if (t.Active() && t.State() == dsBrowse && !t.IsEmpty()) t.Refresh();
    });

    // The new ticket starts with the seller of the one on screen. Zero is treated as no seller.
    std::optional<qint64> vendedor = t.IsEmpty() ? std::nullopt : Entero(t.FieldByName(kVendedor));
    if (vendedor == 0) vendedor.reset();
    QString serie;
    // LeerVendedor is asked even without a seller and may supply one. A seller it does not find
    // keeps the number but brings no series.
    bool sigue = IntentarEnDataSet([&] {
        if (const std::optional<VendedorCabecera> v = LeerVendedor(*datos_.Alias, vendedor)) {
            vendedor = v->tipo;
            serie = v->serie;
        } else if (!vendedor) {
            vendedor.reset();
        }
        // When the parameters ask for one common series, it replaces the seller's, so this has to
        // come after the seller was read.
        const ParametrosLeidos p(*datos_.Alias, {kAgruparResguardoSerie, kSerieResguardos});
        if (SerieComun(p)) serie = p.Literal(kSerieResguardos);
        // A new ticket is never dated before the latest stored one.
        fechaAnterior_ = FechaUltimoTicket(*datos_.Alias).value_or(QDate());
    });
    if (!sigue) return;

    qint64 numero = 0;
    // The number is taken before the record is inserted, so each later way out has to account for
    // it; the failed insertion below gives it back.
    if (!IntentarEnDataSet([&] { numero = SacarNumeroTicket(datos_); })) return;
    ticketNuevo_ = true;
    bool existe = false;
    IntentarEnDataSet([&] { existe = ExisteTicket(*datos_.Alias, numero); });
    if (existe) {
        // Another station stored a ticket under the number: it is shown, and nothing is made.
        ticketNuevo_ = false;
        IntentarEnDataSet([&] { t.FindKey({numero}); });
        MostrarNumero();
        FocoEnTicket();
        return;
    }
    sigue = IntentarEnDataSet([&] {
        t.Append();
        t.FieldByName(kTicket).SetAsVariant(numero);
        // The later of today and the last ticket's date is used: with the last ticket dated the
        // 12th and the clock at the 10th, the new one gets the 12th.
        t.FieldByName(kFecha).SetAsDate(FechaNoAnterior(Reloj::Hoy(), fechaAnterior_));
    });
    // Without a record the number would be lost, so it is handed back.
    if (!sigue) {
        IntentarEnDataSet([&] { DevolverNumeroTicket(datos_, numero); });
        ticketNuevo_ = false;
        return;
    }
    // Called once the record exists. From here on, a program that is cut short finds this ticket
    // again through RecuperarInterrumpido.
    alta_->Empezar(numero, vendedor);
    // Needs the date set above, from which the delivery date is worked out.
    PonerEntrega(true);
    IntentarEnDataSet([&] {
        if (vendedor) t.FieldByName(kVendedor).SetAsVariant(*vendedor);
        t.FieldByName(kSerie).SetAsString(serie);
    });
    // The order matters: this unlocks the customer box, and the next call, with false as its
    // second argument, leaves it unlocked.
    SetReadOnly(false, ColorEdicion());
    SetToolBarEnable(false, false);
    SetBotonNuevo(1);
    // Cleared so that the previous customer's status does not carry over; EditClienteExit sets it
    // for the new one.
    Estado.ClienteVIP = false;
    MostrarNumero();
    editCliente_->setFocus();
}

// Asks for a new delivery date and resets the garment counter to 0. The counter is reset whichever
// way the dialog was closed; the result says whether that was saved.
bool TGridTickets::PedirFechaEntrega() {
    TFormNuevaFecha nueva(datos_, this);
    nueva.exec();
    return datos_.GrabarConfig(kContadorPrendas, QString(), 0);
}

void TGridTickets::PonerEntrega(bool ticketNuevo) {
    TTabla& t = *datos_.tbTickets;
    // A function and not a stored value, because asking for a date changes what it reads: it has
    // to be read afresh for the second decision.
    const auto carga = [this] {
        const ParametrosLeidos p(*datos_.Alias,
                                 {kPrendasMaximasEntrega, kFechaEntrega, kContadorPrendas});
        return CargaEntrega{p.Numero(kPrendasMaximasEntrega), p.Literal(kFechaEntrega),
                            p.Numero(kContadorPrendas)};
    };
    IntentarEnDataSet([&] {
        const QDate fecha = t.FieldByName(kFecha).AsDate();
        // A new ticket and a changed date follow different rules. If the rule wants a date asked
        // for, the decision is made again with the new parameters; it is not asked twice, as the
        // second answer's request is not looked at.
        DecisionEntrega d = ticketNuevo ? EntregaTicketNuevo(carga(), fecha)
                                        : EntregaTrasCambioFecha(carga(), fecha);
        if (d.pedirFecha) {
            PedirFechaEntrega();
            d = EntregaTrasCambioFecha(carga(), fecha);
        }
        // With no date decided, the field keeps what it has.
        if (d.entrega) t.FieldByName(kEntrega).SetAsDate(*d.entrega);
    });
}

void TGridTickets::CancelarTicket() {
    if (!Confirmar(TextosMostrador::tr("¿ Está seguro de querer cancelar este ticket ?"))) return;
    TTabla& t = *datos_.tbTickets;
    // Closes an open cell editor before the lines are removed, so it does not write into a row
    // that is gone.
    grid_->setCurrentIndex(grid_->currentIndex());
    const bool hecho = IntentarEnDataSet([&] {
        // The seller is read from the record while it still exists; cancelling the record first
        // would leave another ticket's seller in the field.
        alta_->Cancelar(Entero(t.FieldByName(kVendedor)));
        t.Cancel();
    });
    if (!hecho) return;
    ticketNuevo_ = false;
    // Before the window closes, which it does not while the commands are held.
    SetToolBarEnable(true, true);
    // Puts the button back to creating, so that F3 no longer asks to cancel.
    SetBotonNuevo(0);
    if (t.IsEmpty()) {
        // Nothing is left to show; "Cerrar" is still off from the creating.
        done(Accepted);
        return;
    }
    // There is another ticket to show, and the table has returned to it.
    SetReadOnly(true, ColorLectura());
    MostrarNumero();
    FocoEnTicket();
}

void TGridTickets::closeEvent(QCloseEvent* e) {
    // While a ticket is being created the window stays; it says nothing.
    if (!BotonDe("BotonCerrar")->isEnabled() || !GuardarODescartar()) {
        // The event is refused either because the commands are held or because pending work could
        // not be stored, so nothing typed is lost by closing.
        e->ignore();
        return;
    }
    // QDialog's own close handling would call reject(), which comes back here, and then
    // refuse the close because the window is still visible.
    e->accept();
    done(Accepted);
}

// Escape and "Cerrar" end here and pass through closeEvent, so they meet the same checks as the
// window's own close button.
void TGridTickets::reject() { close(); }

// ---- search and browsing

void TGridTickets::BotonModificarClick() {
    // The "..." button beside the number also arrives here and is not disabled along with the
    // others, so the state of the main button is tested.
    if (!BotonDe("BotonModificar")->isEnabled()) return;
    if (!GuardarODescartar()) return;
    ticketNuevo_ = false;
    SetReadOnly(true, ColorLectura());
    TBuscarAlbaranes buscar(*datos_.Alias, this);
    // Leaving the search without a choice keeps the current ticket, which has already been settled
    // and set to reading.
    if (buscar.exec() == Accepted) {
        IntentarEnDataSet([&] {
            datos_.tbTickets->FindKey({buscar.Ticket()});
            ReglasTickets(datos_).CalcularTotalTicket();
        });
        MostrarNumero();
    }
    FocoEnTicket();
}

// Looks up the typed number. Empty text or text that is not a whole number goes the same way as an
// unknown ticket, and the text stays selected to be typed over.
void TGridTickets::EditTicketEnter() {
    const QString texto = editTicket_->text().trimmed();
    bool hallado = false;
    bool esNumero = false;
    const qint64 numero = texto.toLongLong(&esNumero);
    if (esNumero) IntentarEnDataSet([&] { hallado = datos_.tbTickets->FindKey({numero}); });
    if (!hallado) {
        Informar(TextosMostrador::tr("El ticket no ha sido encontrado "));
        editTicket_->selectAll();
        return;
    }
    ticketNuevo_ = false;
    MostrarNumero();
}

void TGridTickets::NavegadorClick(int boton) {
    TTabla& t = *datos_.tbTickets;
    // Going to the first ticket settles pending work beforehand and brings the window back to
    // reading; if the settling fails, the window stays where it is.
    if (boton == Primero) {
        if (!GuardarODescartar()) return;
        IntentarEnDataSet([&] { t.First(); });
        ticketNuevo_ = false;
        SetReadOnly(true, ColorLectura());
        FocoEnTicket();
        return;
    }
    IntentarEnDataSet([&] {
        if (boton == Anterior) t.Prior();
        if (boton == Siguiente) t.Next();
        if (boton == Ultimo) t.Last();
    });
    MostrarNumero();
}

// ---- customer, seller, date, mobile

void TGridTickets::TomarCliente(qint64 numero) {
    // Writes the customer's number and name into the ticket, the name cut to the length of the
    // field. Discount and card are left to EditClienteExit. An unknown number is still written,
    // without touching the name.
    TTabla& t = *datos_.tbTickets;
    IntentarEnDataSet([&] {
        t.FieldByName(kCliente).SetAsVariant(numero);
        if (const std::optional<ClienteCabecera> c = LeerClienteCabecera(*datos_.Alias, numero))
            t.FieldByName(kNombre).SetAsString(CortarACampo(c->nombre, t.FieldByName(kNombre)));
    });
}

void TGridTickets::EditClienteExit() {
    // An empty box takes the focus back before anything else is looked at.
    if (editCliente_->text().trimmed().isEmpty()) {
        editCliente_->setFocus();
        return;
    }
    TTabla& t = *datos_.tbTickets;
    // Leaving the box matters only while the ticket is edited; when reading, the stored customer
    // must not be filled in again over the ticket's own data.
    if (t.State() == dsBrowse || editCliente_->isReadOnly()) return;
    // Read from the field and not from the box, since the link has written the typed text there by
    // the time this runs.
    const std::optional<qint64> numero = Entero(t.FieldByName(kCliente));
    if (!numero) return;
    std::optional<ClienteCabecera> c;
    if (!IntentarEnDataSet([&] { c = LeerClienteCabecera(*datos_.Alias, *numero); })) return;
    if (!c) {
        if (!Pregunta(TextoNoEncontrado(), TituloAdvertencia())) {
            editCliente_->setFocus();
            return;
        }
        TTabla& clientes = *datos_.tbClientes;
        // The typed number is put into the new customer before the editor opens, so the ticket's
        // number and the new card agree unless the editor changes it.
        if (!IntentarEnDataSet([&] {
                clientes.Append();
                clientes.FieldByName(QStringLiteral("Numero")).SetAsVariant(*numero);
                clientes.FieldByName(QStringLiteral("VIP")).SetAsBoolean(false);
            }))
            return;
        TMantClientes editor(&clientes, true, this);
        // Giving up the editor brings the user back to the box, where another number can be typed.
        if (editor.exec() != Accepted) {
            editCliente_->setFocus();
            return;
        }
        // The editor may have given the customer another number (this one was taken meanwhile).
        const qint64 guardado = clientes.FieldByName(QStringLiteral("Numero")).AsInteger();
        // Reads back what was really stored, under the number it was stored with, and copies from
        // that.
        IntentarEnDataSet([&] { c = LeerClienteCabecera(*datos_.Alias, guardado); });
        if (!c) return;
        IntentarEnDataSet([&] {
            t.FieldByName(kCliente).SetAsVariant(guardado);
            t.FieldByName(kNombre).SetAsString(CortarACampo(c->nombre, t.FieldByName(kNombre)));
            t.FieldByName(QStringLiteral("Dto")).SetAsInteger(c->dto);
        });
        // Set here too, because this branch returns before the end of the method.
        Estado.ClienteVIP = c->vip;
        return;
    }
    // Name, card and discount are copied into the ticket, so later changes to the customer do not
    // alter it.
    IntentarEnDataSet([&] {
        t.FieldByName(kNombre).SetAsString(CortarACampo(c->nombre, t.FieldByName(kNombre)));
        t.FieldByName(QStringLiteral("NumTar")).SetAsString(c->tarjeta);
        t.FieldByName(QStringLiteral("Dto")).SetAsInteger(c->dto);
    });
    // Written straight to the box, as the mobile has no link to a ticket field.
    eMovil_->setText(c->movil);
    // Uses the customer's number as read from the ticket; garments of earlier tickets still
    // waiting are brought to the clerk's notice at this point.
    TPrendasPendientes::MostrarSiHay(*datos_.Alias, *numero, c->nombre, this);
    Estado.ClienteVIP = c->vip;
}

void TGridTickets::BotonBuscarCliClick() {
    if (!BotonDe("BotonBuscarCli")->isEnabled()) return;
    TFormBuscarClientes buscar(datos_.tbClientes, this);
    if (buscar.exec() != Accepted || !buscar.Elegido()) return;
    // The search can be opened while reading as well, but the choice is put into the ticket only
    // while one is being created and its customer is still open.
    if (editCliente_->isReadOnly() || !CreandoTicket()) return;
    TomarCliente(*buscar.Elegido());
    // The rest of the customer's data follows when the focus leaves the box.
    editCliente_->setFocus();
}

void TGridTickets::BotonNuevoCliClick() {
    if (!BotonDe("BotonNuevoCli")->isEnabled() || EnConsulta()) return;
    TTabla& clientes = *datos_.tbClientes;
    if (!IntentarEnDataSet([&] {
            // A parameter decides how the number is found; it is proposed in the new record, and
            // the editor has the last word.
            const int numero =
                NumeroClienteNuevo(*datos_.Alias, datos_.LeerConfigLiteral(kBuscarHuecosClientes));
            clientes.Append();
            clientes.FieldByName(QStringLiteral("Numero")).SetAsInteger(numero);
            clientes.FieldByName(QStringLiteral("VIP")).SetAsBoolean(false);
        }))
        return;
    TMantClientes editor(&clientes, true, this);
    const bool aceptado = editor.exec() == Accepted;
    // The command also works while browsing. The customer is then simply created, and neither the
    // ticket nor the focus is touched.
    const bool editando = datos_.tbTickets->State() != dsBrowse;
    if (aceptado && editando)
        TomarCliente(clientes.FieldByName(QStringLiteral("Numero")).AsInteger());
    if (editando) editCliente_->setFocus();
}

void TGridTickets::EditVenExit() {
    TTabla& t = *datos_.tbTickets;
    // As for the customer: the checks apply only while the ticket is being edited and the box is
    // open.
    if (t.State() == dsBrowse || editVen_->isReadOnly()) return;
    const std::optional<qint64> codigo = Entero(t.FieldByName(kVendedor));
    std::optional<VendedorCabecera> v;
    // Without a code nothing is looked up, so an empty seller is accepted; the series may still
    // come from the parameters below.
    if (codigo) IntentarEnDataSet([&] { v = LeerVendedor(*datos_.Alias, codigo); });
    if (codigo && !v) {
        if (!Pregunta(TextoNoEncontrado(), TituloAdvertencia())) {
            editVen_->setFocus();
            return;
        }
        TTabla& vendedores = *datos_.tbVendedor;
        if (!IntentarEnDataSet([&] {
                vendedores.Append();
                vendedores.FieldByName(QStringLiteral("Tipo")).SetAsVariant(*codigo);
            }))
            return;
        // The general editor needs a description of its table. Only the sellers' table is
        // supplied, because only the sellers' description is taken from the set.
        TablasMaestros tablas;
        tablas.vendedores = [this] { return datos_.tbVendedor; };
        const DescripcionMaestro d = MaestrosTienda(tablas).value(1);
        TMantMaestro editor(d, &vendedores, true, this);
        if (editor.exec() != Accepted) {
            editVen_->setFocus();
            return;
        }
        // Read again after creating, so that the new seller's series is available below.
        IntentarEnDataSet([&] { v = LeerVendedor(*datos_.Alias, codigo); });
    }
    IntentarEnDataSet([&] {
        const ParametrosLeidos p(*datos_.Alias, {kAgruparResguardoSerie, kSerieResguardos});
        // The common series wins over the seller's. If neither applies, the ticket keeps the
        // series it has.
        if (SerieComun(p)) {
            t.FieldByName(kSerie).SetAsString(p.Literal(kSerieResguardos));
        } else if (v) {
            t.FieldByName(kSerie).SetAsString(v->serie);
        }
    });
}

void TGridTickets::BuscarVendedor() {
    if (editVen_->isReadOnly()) return;
    const QList<ColumnaMaestro> columnas = {
        {"Tipo", T(QT_TRANSLATE_NOOP("TextosMostrador", "Clave"))},
        {"Nombre", T(QT_TRANSLATE_NOOP("TextosMostrador", "Descripción"))},
        {"SERIE", T(QT_TRANSLATE_NOOP("TextosMostrador", "Serie"))},
        {"NUMERO", T(QT_TRANSLATE_NOOP("TextosMostrador", "Número"))}};
    TBuscarCodigo buscar(TextosMostrador::tr("Buscar Vendedores"), datos_.tbVendedor, columnas,
                         this);
    if (buscar.exec() != Accepted || datos_.tbVendedor->IsEmpty()) return;
    IntentarEnDataSet([&] {
        datos_.tbTickets->FieldByName(kVendedor).SetAsVariant(
            datos_.tbVendedor->FieldByName(QStringLiteral("Tipo")).AsVariant());
    });
    // The focus is put in the seller box and moved on at once. Leaving the box runs EditVenExit
    // through eventFilter, which fills in the series just as if the code had been typed.
    editVen_->setFocus();
    focusNextChild();
}

void TGridTickets::EditFechaExit() {
    TTabla& t = *datos_.tbTickets;
    if (t.State() == dsBrowse || editFecha_->isReadOnly()) return;
    IntentarEnDataSet([&] {
        TCampo& fecha = t.FieldByName(kFecha);
        if (fecha.IsNull()) return;
        // A date before the latest stored ticket is raised to that ticket's date: with the last
        // one on the 12th, a typed 9th becomes the 12th and a typed 14th stays.
        const QDate valida = FechaNoAnterior(fecha.AsDate(), FechaUltimoTicket(*datos_.Alias));
        if (valida != fecha.AsDate()) fecha.SetAsDate(valida);
    });
    // After the correction, so that the delivery date is based on the date that was accepted.
    PonerEntrega(false);
}

void TGridTickets::EMovilExit() {
    TTabla& t = *datos_.tbTickets;
    const QString movil = eMovil_->text();
    // Compared with the text noted when the box got the focus, so that passing through without a
    // change asks nothing.
    if (t.State() != dsBrowse && !eMovil_->isReadOnly() && movil != movilAnterior_) {
        // The question is shown as it stands.
        if (Confirmar(QStringLiteral(" Se ha cambiado el móvil del cliente ") + u'\r' +
                      QStringLiteral("¿ Desea guardarlo en su ficha ?"))) {
            // The number is saved with the customer, so without a customer on the ticket there is
            // nowhere to put it.
            if (const std::optional<qint64> cliente = Entero(t.FieldByName(kCliente))) {
                IntentarEnDataSet([&] {
                    GuardarMovilCliente(*datos_.Alias, *cliente, movil);
                    // The direct update bypasses the shared customers table, which is therefore
                    // refreshed if it stands on this customer.
                    RefrescarSiEstaEn(*datos_.tbClientes, QStringLiteral("Numero"), *cliente);
                });
            }
        }
    }
    movilAnterior_.clear();
}

// ---- the lines

void TGridTickets::EntrarEnLineas() {
    // Called when the user enters the line grid. For a new ticket this is the point where the
    // customer becomes fixed and alta_ is told customer and seller; a stored ticket goes straight
    // to the grid.
    TTabla& t = *datos_.tbTickets;
    if (t.State() == dsInsert) {
        SetToolBarEnable(false, true);
        IntentarEnDataSet([&] {
            alta_->EntrarEnLineas(Entero(t.FieldByName(kCliente)),
                                  Entero(t.FieldByName(kVendedor)));
        });
    }
    grid_->Empezar();
}

void TGridTickets::EliminarLineaTicketClick() {
    // The grid's own request arrives here without passing the menu action, so both locks are
    // tested.
    if (!AccionDe("EliminarLineaTicket")->isEnabled() || grid_->SoloLectura()) return;
    TTabla& l = *datos_.tbLineas;
    if (l.IsEmpty()) return;
    if (MostrarMensaje(TipoMensaje::Pregunta,
                       TextosMostrador::tr(" ¿ Confirme el Borrado del Registro ?"),
                       TextosMostrador::tr("¡ATENCIÓN!"), BotonSi | BotonNo, BotonNo) != BotonSi)
        return;
    // Closes the cell editor first, so that its text is not written after the row has gone.
    grid_->setCurrentIndex(grid_->currentIndex());
    // A line not stored yet is cancelled, as there is no row to delete; a stored one is deleted.
    IntentarEnDataSet([&] { l.State() == dsInsert ? l.Cancel() : l.Delete(); });
}

// ---- the keys and the boxes' exits

bool TGridTickets::eventFilter(QObject* objeto, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // The grid's context menu is replaced by the window's, and the event stops here.
    if (objeto == grid_ && e->type() == QEvent::ContextMenu) {
        menu_->exec(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    if (!caja) return QDialog::eventFilter(objeto, e);
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Covers the main Enter key and the one on the keypad. Returning true keeps the key from
        // the dialog. In the number box it searches, but only while the box can be typed in.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (caja == editTicket_) {
                if (!editTicket_->isReadOnly()) EditTicketEnter();
            } else {
                // Enter moves to the next box, as Tab does.
                focusNextChild();
            }
            return true;
        }
    }
    if (caja == editTicket_ && e->type() == QEvent::MouseButtonRelease) {
        // Delayed until the box has handled the release itself, which would otherwise drop the
        // selection and leave a cursor at the click.
        QTimer::singleShot(0, editTicket_, [this] { editTicket_->selectAll(); });
    }
    // Remembers the mobile as the user found it, for the comparison in EMovilExit.
    if (caja == eMovil_ && e->type() == QEvent::FocusIn) movilAnterior_ = eMovil_->text();
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another program or opening a pop-up menu is not leaving the box; without
        // this, its checks and questions would appear then.
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
        // Once the box has written its text into its field and the focus has moved.
        void (TGridTickets::*salida)() = nullptr;
        if (caja == editCliente_) salida = &TGridTickets::EditClienteExit;
        if (caja == editVen_) salida = &TGridTickets::EditVenExit;
        if (caja == editFecha_) salida = &TGridTickets::EditFechaExit;
        if (caja == eMovil_) salida = &TGridTickets::EMovilExit;
        // The exit runs from the event loop, not from inside the focus event, because it may open
        // dialogs or move the focus. By then the window may have been destroyed or hidden, and in
        // either case nothing is run.
        if (salida) {
            QPointer<TGridTickets> yo(this);
            QTimer::singleShot(0, this, [yo, salida] {
                if (yo && yo->isVisible()) (yo.data()->*salida)();
            });
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// ---- the commands of the ticket shown

void TGridTickets::NoDisponible(const QString& caption) {
    // Names the command that cannot be run and gets the window ready for the next number.
    Informar(TextoNoDisponible(caption));
    FocoEnTicket();
}

void TGridTickets::BotonPagosClick() {
    // The button's state is tested because the command can also be called directly; a held command
    // ends without any message.
    if (!BotonDe("BotonPagos")->isEnabled() || EnConsulta()) return;
    TMantControlPagos pagos(datos_, this);
    pagos.exec();
    FocoEnTicket();
}

void TGridTickets::BotonCobrarClick() {
    if (!BotonDe("BotonCobrar")->isEnabled() || EnConsulta()) return;
    TTabla& t = *datos_.tbTickets;
    if (t.IsEmpty()) return;
    // Tested before the collection opens, so that a paid ticket cannot be collected again from
    // here.
    if (PagadoIntegramente()) {
        Informar(TextosMostrador::tr(" Albarán pagado íntegramente "));
        FocoEnTicket();
        return;
    }
    TMantControlCobros cobro(datos_, this);
    // A ticket that already has a final number cannot be given another, so the option is switched
    // off.
    if (!t.FieldByName(QStringLiteral("NumTicketFinal")).IsNull())
        cobro.chkTicket()->setEnabled(false);
    if (cobro.exec() == Accepted) {
        // A collection in which nothing was handed over leaves the drawer shut.
        if (cobro.SuEntrega() != 0) AbrirCajon();
        SetReadOnly(true, ColorLectura());
        if (cobro.chkTicket()->isChecked()) CrearTicketFinal();
    }
    FocoEnTicket();
}

void TGridTickets::BotonEntregarClick() {
    if (!BotonDe("BotonEntregar")->isEnabled() || EnConsulta()) return;
    TTabla& t = *datos_.tbTickets;
    // Delivery works on stored lines, so a ticket still being created or edited is turned away.
    if (!t.Active() || t.IsEmpty() || t.State() != dsBrowse) return;
    const std::optional<qint64> ticket = Entero(t.FieldByName(kTicket));
    if (!ticket) return;
    // Used twice: once to know which garments to bring, and again after a possible collection.
    // False means the reading failed and the delivery stops.
    const auto leer = [&](QVector<LineaEntrega>& lineas) {
        return IntentarEnDataSet([&] { lineas = LeerLineasEntrega(*datos_.Alias, *ticket); });
    };
    QVector<LineaEntrega> lineas;
    if (!leer(lineas)) return;
    // The hung garments come to the counter first.
    if (ServicioPercha* percha = ServicioPercha::EnUso())
        TraerPrendasConEspera(*percha, PrendasATraer(lineas), Estado.TiempoEspera, this);
    // What is still owed is collected before the garments go.
    const MonedaTicket moneda{Estado.EraPesetas, Estado.EquivalenciaEuros};
    // The result of the collection is not checked, so the delivery window opens even if the clerk
    // cancelled it.
    if (!MismoImporteTicket(t.FieldByName(QStringLiteral("Total")).AsFloat(),
                            t.FieldByName(QStringLiteral("Entregado")).AsFloat(), moneda))
        BotonCobrarClick();
    // Read again: the dates as they stand now.
    if (!leer(lineas)) return;
    // The lines are moved into the window and not used here afterwards.
    TFormEntregas entregas(datos_, *ticket, std::move(lineas), this);
    entregas.exec();
    FocoEnTicket();
}

void TGridTickets::BotonCajonClick() {
    if (!BotonDe("BotonCajon")->isEnabled()) return;
    AbrirCajon();
    FocoEnTicket();
}

// Prints the ticket shown, by one of two ways. A paid ticket is stored if needed and printed; one
// with money owed goes through CobrarEImprimir, which collects first.
void TGridTickets::BotonImprimirClick() {
    TTabla& t = *datos_.tbTickets;
    TTabla& l = *datos_.tbLineas;
    grid_->setCurrentIndex(grid_->currentIndex());  // closes a cell editor, keeping its text
    // The line being typed is settled first: one without an article is dropped.
    const bool asentada = IntentarEnDataSet([&] {
        if (!l.Active()) return;
        // Only a line being inserted is dropped for lack of an article; an existing line in edit
        // goes on to be stored.
        if (l.State() == dsInsert && l.FieldByName(QStringLiteral("Articulo")).IsNull()) {
            l.Cancel();
        } else if (l.State() == dsInsert || l.State() == dsEdit) {
            l.Post();
            // The payment test below compares with the total, so the garment just stored has to be
            // counted in it.
            ReglasTickets(datos_).CalcularTotalTicket();
        }
    });
    if (!asentada || !t.Active() || t.IsEmpty()) return;
    // A ticket with money pending is collected before it is printed; in an archive company it
    // is only printed again.
    if (!PagadoIntegramente() && !EsEmpresaConsulta(Estado.EmpresaActual)) {
        CobrarEImprimir();
        return;
    }
    // Noted before VolverALectura, which stores the ticket and so ends the state that this reads.
    const bool nuevo = CreandoTicket();
    if (!VolverALectura()) return;
    if (nuevo) EnviarFicheroAutomat();
    // Zero amounts, because no collection took place in this call.
    ImprimirTicket(0, 0);
    FocoEnTicket();
}

// Compares the record's total with its paid amount under the currency settings in Estado. It does
// not test for an empty table itself; its callers do that first.
bool TGridTickets::PagadoIntegramente() const {
    const TTabla& t = *datos_.tbTickets;
    const MonedaTicket moneda{Estado.EraPesetas, Estado.EquivalenciaEuros};
    return MismoImporteTicket(t.FieldByName(QStringLiteral("Total")).AsFloat(),
                              t.FieldByName(QStringLiteral("Entregado")).AsFloat(), moneda);
}

// Ends editing and tells whether a stored ticket is there to print. True means it exists in the
// database. On false the user has been told, or the storing failed, and the caller has to stop.
bool TGridTickets::VolverALectura() {
    TTabla& t = *datos_.tbTickets;
    if (t.State() == dsBrowse) return true;
    // State and number are both read before GuardarODescartar, which may post the record or throw
    // it away.
    const bool nuevo = CreandoTicket();
    const std::optional<qint64> numero = Entero(t.FieldByName(kTicket));
    if (!GuardarODescartar()) return false;
    if (nuevo) DejarDeCrear();
    bool guardado = false;
    // GuardarODescartar also succeeds when it cancels an empty ticket, so the database is asked
    // whether the number really exists.
    IntentarEnDataSet([&] { guardado = numero && ExisteTicket(*datos_.Alias, *numero); });
    if (guardado) return true;
    // A new ticket without garments is not kept: there is nothing to print.
    ticketNuevo_ = false;
    Informar(TextosMostrador::tr(" El albarán no tiene prendas: no se ha guardado "));
    // With no other ticket to show, the window closes; otherwise it stays on the one the table
    // returned to.
    if (t.IsEmpty()) {
        close();
    } else {
        FocoEnTicket();
    }
    return false;
}

// Brings the controls back to reading once a creation has ended. The ticket record is not touched,
// so it has to be posted or cancelled beforehand.
void TGridTickets::DejarDeCrear() {
    SetReadOnly(true, ColorLectura());
    SetToolBarEnable(true, true);
    SetBotonNuevo(0);
    MostrarNumero();
}

void TGridTickets::CobrarEImprimir() {
    TTabla& t = *datos_.tbTickets;
    // Noted before the collection, which may itself store the ticket and change the state.
    const bool nuevo = CreandoTicket();
    TMantControlCobros cobro(datos_, this);
    if (!t.FieldByName(QStringLiteral("NumTicketFinal")).IsNull())
        cobro.chkTicket()->setEnabled(false);
    // Nothing is stored or printed after a cancelled collection. A new ticket goes back to its
    // garments, a stored one to the number box.
    if (cobro.exec() != Accepted) {
        if (nuevo) {
            grid_->setFocus();
        } else {
            FocoEnTicket();
        }
        return;
    }
    const MonedaTicket moneda{Estado.EraPesetas, Estado.EquivalenciaEuros};
    // Converted for printing, as the collection window works in the currency of the ticket.
    const double entregado = EnEuros(cobro.SuEntrega(), moneda);
    const double cambio = EnEuros(cobro.Cambio(), moneda);
    // New before and not new now means the collection posted the record, so the creation is closed
    // here. If it is still being created, VolverALectura below does that work.
    if (nuevo && !CreandoTicket()) {
        // Its collection stored the new ticket, paid: it can no longer be cancelled.
        alta_->Terminar();
        DejarDeCrear();
    }
    // From here on the ticket is known to be stored, which the external file, the final ticket and
    // the print need.
    if (!VolverALectura()) return;
    // The external conveyor hears of a new ticket's garments once the ticket is stored.
    if (nuevo) EnviarFicheroAutomat();
    // Before printing, so that the printed ticket can already carry its final number.
    if (cobro.chkTicket()->isChecked()) CrearTicketFinal();
    ImprimirTicket(entregado, cambio);
    FocoEnTicket();
}

void TGridTickets::ImprimirTicket(double entregado, double cambio) {
    TTabla& t = *datos_.tbTickets;
    // Only a stored ticket at rest is printed; the printing routine gets just its number.
    if (!t.Active() || t.IsEmpty() || t.State() != dsBrowse) return;
    const std::optional<qint64> numero = Entero(t.FieldByName(kTicket));
    if (!numero) return;
    // Starts as failed, so an error before a result is given leaves the ticket marked as new.
    ResultadoImpresion r = ResultadoImpresion::Fallido;
    IntentarEnDataSet([&] {
        // The leading "::" reaches the free function of the same name; without it the method would
        // be looked up. The function passed last prints the garment tags when the routine calls
        // for them.
        r = ::ImprimirTicket(datos_, *numero,
                             ImpresionDelPrograma(ticketNuevo_, false, entregado, cambio),
                             [this] { ImprimirResguardos(); });
    });
    // A new ticket stays new until its copies have gone out; from then on it prints as a
    // reprint, one copy without tags.
    if (r == ResultadoImpresion::Impreso) ticketNuevo_ = false;
}

void TGridTickets::BotonPendClick() {
    if (!BotonDe("BotonPend")->isEnabled()) return;
    TMantSelCli seleccion(*datos_.Alias, this);
    // An accepted window without a customer is treated like a cancelled one.
    if (seleccion.exec() != Accepted || !seleccion.Cliente()) {
        FocoEnTicket();
        return;
    }
    QVector<AlbaranPendiente> tickets;
    const MonedaTicket moneda{Estado.EraPesetas, Estado.EquivalenciaEuros};
    if (!IntentarEnDataSet(
            [&] { tickets = AlbaranesPendientes(*datos_.Alias, *seleccion.Cliente(), moneda); })) {
        FocoEnTicket();
        return;
    }
    if (tickets.isEmpty()) {
        Informar(TextosMostrador::tr(" No se han encontrado tickets de este cliente "));
        FocoEnTicket();
        return;
    }
    TBuscarTicketsPendientes bsTickets(tickets, this);
    // The current ticket is settled only after another one was chosen, so looking and leaving
    // changes nothing. If the settling fails, the window stays on it.
    if (bsTickets.exec() == Accepted && bsTickets.Ticket() && GuardarODescartar()) {
        ticketNuevo_ = false;
        SetReadOnly(true, ColorLectura());
        IntentarEnDataSet([&] {
            // The total is worked out again only for a ticket that was found; otherwise it would
            // be done for whichever record is current.
            if (datos_.tbTickets->FindKey({*bsTickets.Ticket()}))
                ReglasTickets(datos_).CalcularTotalTicket();
        });
        MostrarNumero();
    }
    FocoEnTicket();
}

// Runs a window registered in the catalogue under a key. Without a catalogue or an entry the user
// is told and the result is nullopt, which AsignarPerchaClick keeps apart from a window that ran
// and answered false.
std::optional<bool> TGridTickets::Ejecutar(const char* clave, const QString& caption) {
    const TCatalogoVentanas::Orden orden =
        catalogo_ ? catalogo_->BuscarOrden(QString::fromLatin1(clave)) : TCatalogoVentanas::Orden();
    if (!orden) {
        NoDisponible(caption);
        return std::nullopt;
    }
    const bool r = orden(this);
    FocoEnTicket();
    return r;
}

void TGridTickets::bPercheroClick() {
    if (!BotonDe("bPerchero")->isEnabled()) return;
    Ejecutar(Ventanas::TMantPerchero, TextosMostrador::tr("Perchero"));
}

void TGridTickets::btnPrintFacClick() {
    // The final number belongs to a stored ticket, so one being created is refused with a message.
    if (CreandoTicket()) {
        Informar(TextosMostrador::tr(" El albarán todavía se está creando: no tiene ticket "));
        return;
    }
    TTabla& t = *datos_.tbTickets;
    if (t.IsEmpty()) return;
    if (const std::optional<qint64> final = Entero(t.FieldByName(QStringLiteral("NumTicketFinal"))))
        IntentarEnDataSet([&] { ImprimirTicketFactura(*datos_.Alias, *final); });
    // Reached also when the ticket has no final number, in which case nothing was printed.
    FocoEnTicket();
}

void TGridTickets::bNuevoTactilClick() {
    if (!BotonDe("bNuevoTactil")->isEnabled() || EnConsulta()) return;
    qint64 vendedor = 0;
    // Nullopt means the touch sale was abandoned, and nothing has been stored yet.
    const std::optional<VentaTactil> venta = EjecutarVentaTactil(datos_, vendedor, this);
    if (!venta) return;
    std::optional<TicketTactilGrabado> grabado;
    // The sale is stored as a whole before anything is printed; if that fails, the method ends
    // with nothing to show. Past this point grabado has a value.
    if (!IntentarEnDataSet([&] {
            grabado =
                GrabarVentaTactil(datos_, *venta, LineasVentaTactil::ReglasDelTicket, Reloj::Hoy());
        }))
        return;
    Mostrar();
    MostrarNumero();
    if (grabado->ticketFinal) Informar(TextoTicketFinalCreado(*grabado->ticketFinal));
    // Marked as new for this first print. If the print fails the mark stays, so that a later
    // attempt still prints it as new.
    ticketNuevo_ = true;
    ResultadoImpresion r = ResultadoImpresion::Fallido;
    IntentarEnDataSet(
        [&] { r = ImprimirTicketTactil(datos_, ticketNuevo_, venta->suEntrega, venta->cambio); });
    if (r == ResultadoImpresion::Impreso) ticketNuevo_ = false;
    FocoEnTicket();
}

void TGridTickets::bObservaClick() {
    TTabla& t = *datos_.tbTickets;
    // A record being inserted into an empty table may still count as an empty table, so the state
    // is tested as well.
    if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
    const bool consulta = EsEmpresaConsulta(Estado.EmpresaActual);
    TCampo& notas = t.FieldByName(QStringLiteral("Notas"));
    TFormObservaciones observaciones(notas.AsString(), consulta, this);
    // Nothing is written in a consultation company or when the text is unchanged, which saves a
    // needless edit of the ticket.
    if (observaciones.exec() == Accepted && !consulta &&
        observaciones.Notas() != notas.AsString()) {
        // A ticket being created keeps them until it is stored; a stored one gets them now.
        IntentarEnDataSet([&] {
            const bool guardar = t.State() == dsBrowse;
            if (guardar) t.Edit();
            try {
                notas.SetAsString(observaciones.Notas());
                if (guardar) t.Post();
            } catch (...) {
                // An edit opened here is undone on failure, so the ticket does not stay in edit;
                // the error is then passed on to the surrounding guard. An edit that was open
                // before is left to its owner.
                if (guardar && t.State() == dsEdit) t.Cancel();
                throw;
            }
        });
    }
    FocoEnTicket();
}

void TGridTickets::bConsumosClick() {
    const TTabla& t = *datos_.tbTickets;
    if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
    const std::optional<qint64> cliente = Entero(t.FieldByName(kCliente));
    if (!cliente) return;
    if (EnConsulta()) return;
    TTabla& clientes = *datos_.tbClientes;
    bool hallado = false;
    if (!IntentarEnDataSet([&] {
            // The shared customers table is put on the ticket's customer and into edit, because
            // the editor below works on that record and is opened for an existing customer, not a
            // new one.
            hallado = clientes.FindKey({*cliente});
            if (hallado) clientes.Edit();
        }))
        return;
    if (!hallado) {
        Informar(TextosMostrador::tr(" Cliente no encontrado "));
        return;
    }
    TMantClientes editor(&clientes, false, this);
    editor.SetPagina(TMantClientes::PaginaConsumos);
    editor.exec();
    FocoEnTicket();
}

void TGridTickets::bImagenClick() {
    const TTabla& t = *datos_.tbTickets;
    // A ticket still being created is let through: it has its number, and the pictures are filed
    // by it.
    if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
    TFormTicketsImagenes imagenes(datos_, this);
    imagenes.exec();
    FocoEnTicket();
}

void TGridTickets::btnAsignarClick() {
    if (EnConsulta()) return;
    TTabla& t = *datos_.tbTickets;
    const std::optional<qint64> cliente =
        t.IsEmpty() ? std::nullopt : Entero(t.FieldByName(kCliente));
    // The card is tied to a customer, so a ticket without one cannot go on.
    if (!cliente) {
        Informar(TextosMostrador::tr(" El albarán no tiene cliente "));
        return;
    }
    std::optional<qint64> actual;
    if (!IntentarEnDataSet([&] { actual = TarjetaDeCliente(*datos_.Alias, *cliente); })) return;
    // The question is shown as it stands.
    if (actual && !Confirmar(QStringLiteral("Este cliente ya tiene asignado el nº de tarjeta ") +
                             QString::number(*actual) + QStringLiteral(". ¿Desea continuar?"))) {
        FocoEnTicket();
        return;
    }
    TFormAsignarTarjeta tarjeta(this);
    // The customer keeps his card until another number is confirmed.
    const bool aceptada = tarjeta.exec() == Accepted;
    // Accepting with an empty box is told apart from cancelling, which says nothing.
    if (aceptada && tarjeta.Numero().isEmpty()) {
        Informar(TextosMostrador::tr(" No se ha asignado ninguna tarjeta "));
    } else if (aceptada) {
        IntentarEnDataSet([&] {
            AsignarTarjeta(*datos_.Alias, *cliente, t.FieldByName(kNombre).AsString(),
                           tarjeta.Numero());
            // The assignment is written past the shared cards table, so that table is refreshed,
            // but not while it has a record in edit.
            if (datos_.tbTarjetas->Active() && datos_.tbTarjetas->State() == dsBrowse)
                datos_.tbTarjetas->Refresh();
        });
    }
    FocoEnTicket();
}

void TGridTickets::AsignarPerchaClick() {
    // Only while the ticket is browsed.
    if (!grid_->SoloLectura() || datos_.tbTickets->IsEmpty()) return;
    if (EnConsulta()) return;
    const std::optional<qint64> ticket = Entero(datos_.tbTickets->FieldByName(kTicket));
    if (!ticket) return;
    // The window answers whether every line of the ticket now has a hanger.
    const std::optional<bool> todasColgadas =
        Ejecutar(Ventanas::TMantAsignacionPerchas, TextosMostrador::tr("Asignar Percha"));
    // The alert is considered when the window ran, even if lines without a hanger remain;
    // AlertaTrasColgar gets that answer and decides. If the window was not available, nothing is
    // sent.
    if (todasColgadas) AvisarCliente(*ticket, *todasColgadas);
}

// Lets AlertaTrasColgar decide whether the customer is told that the garments are hung, and
// reports the result to the clerk. When no alert was due, nothing is shown.
void TGridTickets::AvisarCliente(qint64 ticket, bool todasColgadas) {
    EmisorAlertasDatos emisor;
    AlertaColgado r = AlertaColgado::Ninguna;
    // Errors the database guard does not handle, such as those of the sending, pass through it and
    // are caught here, so they do not leave the command.
    try {
        if (!IntentarEnDataSet(
                [&] { r = AlertaTrasColgar(datos_, ticket, todasColgadas, emisor); }))
            return;
    } catch (const std::exception& e) {
        // The gateway gave no answer, or its settings cannot be used: the alert stays pending.
        MostrarError(QString::fromUtf8(e.what()));
        return;
    }
    if (r == AlertaColgado::Enviada)
        Informar(TextosMostrador::tr(" Alerta enviado correctamente "));
    if (r == AlertaColgado::NoEnviada)
        Informar(TextosMostrador::tr(" Errores en el envio de alertas "));
}

void TGridTickets::ImprimirResguardos() {
    TTabla& t = *datos_.tbTickets;
    if (!t.Active() || t.IsEmpty()) return;
    // Calls the free function of the same name with the header data of the current ticket.
    // ImprimirTicket also hands this method over, to print the tags as part of a new ticket.
    IntentarEnDataSet([&] { ::ImprimirResguardos(datos_, CabeceraResguardos(t)); });
}

// The garments stored so far get their tags; a line still being typed is left to be finished.
void TGridTickets::mImprimirResguardoClick() { ImprimirResguardos(); }

void TGridTickets::mImprimirFacTicketClick() {
    if (EnConsulta()) return;
    if (CreandoTicket()) {
        Informar(
            TextosMostrador::tr(" El albarán todavía se está creando: grábelo antes de "
                                "facturarlo "));
        return;
    }
    TTabla& t = *datos_.tbTickets;
    if (t.IsEmpty()) return;
    // Shown as it stands.
    if (!t.FieldByName(QStringLiteral("Factura")).IsNull()) {
        // One ticket goes on one invoice, so the command ends here.
        Informar(QStringLiteral(" Este ticket ya esta facturado "));
        return;
    }
    const qint64 ticket = t.FieldByName(kTicket).AsVariant().toLongLong();
    TFormFacturar facturar(datos_, this);
    facturar.eCliente()->setText(t.FieldByName(kCliente).AsString());
    // Setting the text from code does not leave the box, so its exit is called by hand to load the
    // customer. It comes before the ticket is marked, which has to be among that customer's.
    facturar.eClienteExit();
    facturar.MarcarTicket(ticket);
    facturar.exec();
    // The invoice may have changed the stored ticket; reading it again lets the next attempt see
    // it as invoiced.
    IntentarEnDataSet([&] {
        if (t.State() == dsBrowse) t.Refresh();
    });
    FocoEnTicket();
}

void TGridTickets::CrearTicketFinal() {
    TTabla& t = *datos_.tbTickets;
    // With no record there is no number to pass on. Callers have checked that the ticket is stored
    // and that it has no final number yet, or let the collection window decide.
    if (t.IsEmpty()) return;
    ::CrearTicketFinal(datos_, t.FieldByName(kTicket).AsVariant().toLongLong());
}

void TGridTickets::mTicketFinalClick() {
    if (EnConsulta()) return;
    // A final ticket refers to a stored one, so creation has to be finished first.
    if (CreandoTicket()) {
        Informar(
            TextosMostrador::tr(" El albarán todavía se está creando: grábelo antes de "
                                "generar su ticket final "));
        return;
    }
    TTabla& t = *datos_.tbTickets;
    if (t.IsEmpty()) return;
    const TCampo& final = t.FieldByName(QStringLiteral("NumTicketFinal"));
    // Shown as it stands.
    if (!final.IsNull()) {
        // The existing number is shown and no second one is made.
        Informar(QStringLiteral("Este albarán ya tiene un ticket asociado con nº ") +
                 final.AsString());
        return;
    }
    CrearTicketFinal();
}

// Sends the garments of the current ticket to the external conveyor as a file. After a creation it
// is called once the ticket is stored, because the garments are read from the database by number.
void TGridTickets::EnviarFicheroAutomat() {
    TTabla& t = *datos_.tbTickets;
    if (!t.Active() || t.IsEmpty()) return;
    const std::optional<qint64> ticket = Entero(t.FieldByName(kTicket));
    if (!ticket) return;
    IntentarEnDataSet([&] {
        const QString carpeta = CarpetaAutomat(*datos_.Alias);
        // An empty folder means no file is wanted here, and the method ends without a message.
        if (carpeta.isEmpty()) return;
        EnviarAutomatA(carpeta, PrendasTicketAutomat(*datos_.Alias, *ticket), kOrdenRecoger);
    });
}

// Sends the same file on request from the menu, so it can be repeated for a ticket already stored.
void TGridTickets::EnviarFicheroBattistaClick() { EnviarFicheroAutomat(); }
