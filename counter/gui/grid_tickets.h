#pragma once
// "Albaranes de Venta", the counter's ticket window: the ticket header above, bound to the data
// module's tickets table, and its garment lines below, in the line grid over the lines table.
// It creates tickets ("Nuevo", F3, which turns into "Cancelar" while one is being created) and
// shows the stored ones one at a time (the number typed, "Buscar" F4, the navigator).
//
// A ticket being created stays unposted while its lines are posted one by one; it is stored
// when the window leaves it with lines, and discarded without them. In an archive company the
// window only shows: nothing is created, edited, collected or drawn there.

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QHash>

#include <memory>
#include <optional>

#include "counter/alta_ticket.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TCatalogoVentanas;
class TDatos;
class TEnlaceCabecera;
class TRejillaLineas;

class TGridTickets : public QDialog {
    Q_OBJECT
  public:
    // The windows of other parts (the hangers, the conveyor) open through `catalogo`, when
    // there is one.
    explicit TGridTickets(TDatos& datos, QWidget* parent = nullptr,
                          const TCatalogoVentanas* catalogo = nullptr);
    ~TGridTickets() override;

    // Switches the header and the grid between browsing (true) and editing (false).
    void SetReadOnly(bool readOnly, const QColor& color);
    // Enables or disables the commands that must not run while a ticket is created; with
    // `clientes` also the customer commands, and the customer box is locked.
    void SetToolBarEnable(bool activar, bool clientes);
    // 0: "Nuevo" makes a new ticket; 1: it cancels the ticket being created.
    void SetBotonNuevo(int modo);
    // The next free ticket number, stored at once as the company's last; 0 in an archive
    // company (the user is told).
    qint64 SiguienteNumero();
    // Prints the raw garment tags of the ticket shown, one per line, on the tag printer.
    void ImprimirResguardos();
    // Sends the garments of the ticket shown to the external conveyor, when that link is on.
    void EnviarFicheroAutomat();
    // Issues the final ticket of the ticket shown and tells the user its number; nothing for a
    // ticket that already has one.
    void CrearTicketFinal();
    // Prints the stored ticket shown, as a new ticket while TicketNuevo holds, with what the
    // customer handed over and got back at the collection the print follows (0 without one).
    void ImprimirTicket(double entregado, double cambio);

    bool TicketNuevo() const { return ticketNuevo_; }
    void SetTicketNuevo(bool v) { ticketNuevo_ = v; }
    QColor ColorEdicion() const;
    QColor ColorLectura() const;
    TRejillaLineas* Grid() const { return grid_; }

    void reject() override;

  public slots:
    // The ticket's own lifecycle.
    void BotonNuevoClick();
    void BotonModificarClick();
    void BotonNuevoCliClick();
    void BotonBuscarCliClick();
    void EliminarLineaTicketClick();
    void NavegadorClick(int boton);
    // The commands of the ticket shown.
    void BotonPagosClick();
    void BotonCobrarClick();
    void BotonEntregarClick();
    void BotonCajonClick();
    void BotonImprimirClick();
    void BotonPendClick();
    void bPercheroClick();
    void btnPrintFacClick();
    void bNuevoTactilClick();
    void bObservaClick();
    void bConsumosClick();
    void bImagenClick();
    void btnAsignarClick();
    void AsignarPerchaClick();
    void mImprimirResguardoClick();
    void mImprimirFacTicketClick();
    void mTicketFinalClick();
    void EnviarFicheroBattistaClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    enum Navegar { Primero, Anterior, Siguiente, Ultimo };

    void Construir();
    QLineEdit* Caja(const char* nombre, const char* campo, int ancho);
    QPushButton* Boton(const char* nombre, const QString& texto, void (TGridTickets::*orden)());
    QAction* Accion(const char* nombre, const QString& texto, const QKeySequence& tecla,
                    void (TGridTickets::*orden)());
    QPushButton* BotonDe(const char* nombre) const;
    QAction* AccionDe(const char* nombre) const;

    void Mostrar();
    void MostrarNumero();
    bool GuardarODescartar();
    void Nuevo();
    void CancelarTicket();
    void PonerEntrega(bool ticketNuevo);
    bool PedirFechaEntrega();
    void FocoEnTicket();
    void EditTicketEnter();
    void EditClienteExit();
    void EditVenExit();
    void EditFechaExit();
    void EMovilExit();
    void BuscarVendedor();
    void EntrarEnLineas();
    void TomarCliente(qint64 numero);
    void NoDisponible(const QString& caption);
    // Runs the window another part registered under `clave`; its answer, or the "not
    // available yet" notice (and none) when nobody did.
    std::optional<bool> Ejecutar(const char* clave, const QString& caption);
    bool EnConsulta();
    bool CreandoTicket();
    // The ticket shown is fully paid: its total and amount paid agree to the cent (to the
    // peseta in the pesetas era).
    bool PagadoIntegramente() const;
    // A ticket being created or edited is stored and the window browses it; false when it is
    // not stored (refused, or dropped for having no garments: the user was told).
    bool VolverALectura();
    // The print command's collection of a ticket with money pending, then its print.
    void CobrarEImprimir();
    // The customer's alert once the hanger window has closed; the user is told when it was
    // sent or refused at once.
    void AvisarCliente(qint64 ticket, bool todasColgadas);

    TDatos& datos_;
    const TCatalogoVentanas* catalogo_;
    std::unique_ptr<TAltaTicket> alta_;
    bool ticketNuevo_ = false;
    bool mostrada_ = false;
    int modoNuevo_ = 0;
    QDate fechaAnterior_;
    QString movilAnterior_;

    QLineEdit* editTicket_ = nullptr;
    QToolButton* buscarTicket_ = nullptr;
    QLineEdit* editCliente_ = nullptr;
    QLineEdit* eMovil_ = nullptr;
    QLineEdit* editFecha_ = nullptr;
    QLineEdit* editVen_ = nullptr;
    QLabel* dbText1_ = nullptr;  // Total
    QLabel* dbText2_ = nullptr;  // Entregado
    TRejillaLineas* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QHash<QLineEdit*, TEnlaceCabecera*> enlaces_;
    QList<QPushButton*> navegador_;
};
