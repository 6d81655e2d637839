#pragma once
// The central data module: the session with the company database ("Nadrel") and the shared one
// ("NadreDatos"), every shared dataset and query of the program with its fields, lookups and
// rules, the start-up of the program's data, the company opening and the parameter accessors.
// There is one instance, reachable as `Datos`.
//
// The module defines its datasets (tables, orders, links, labels, masks, lookups) and binds no
// handler itself: each part binds its own in the wiring function of its folder, the module's
// own rules below in CablearDatos (app/cableado_datos.h), the ticket, line, cash-book and
// session rules and the alert texts in the parts that own them.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "app/instancia_unica.h"
#include "platform/db/consulta.h"
#include "platform/db/sesion.h"
#include "platform/db/tabla.h"

class TDatos : public QObject {
    Q_OBJECT
  public:
    explicit TDatos(QObject* parent = nullptr);
    ~TDatos() override;

    // The start-up: refuses a second running copy, prepares the folders and the settings file,
    // installs the interface language, connects the shared database, creates its missing
    // tables and opens the users, companies and conveyor tables. False when the program must
    // end (another copy runs, the shared database or the users or companies table cannot be
    // opened, or the shared tables are gone beside companies that have data, which making
    // them again would leave without passwords and counters); the user has then been told why.
    bool DataModuleCreate();

    // Points the company database at company `empresa` (its folder made when missing), creates
    // its missing tables and opens every closed table of the module. A connection or creation
    // failure is an EErrorBD for the caller to show; a table that does not open has been
    // reported by AbrirTablas and gives false. `avance` is told after each of the four stages
    // (folder, connection, tables created, tables opened), for a progress bar.
    bool AbrirEmpresa(int empresa, const std::function<void()>& avance = {});

    // ---- parameters of the open company (tbConfig must be open)
    double LeerConfigNumero(int cod);
    QString LeerConfigLiteral(int cod);
    bool GrabarConfig(int cod, const QString& literal, double numerico);
    // Adds `cantidad` to a numeric parameter (a counter) in one statement and returns the new
    // value: two stations never draw the same number. A parameter without a row is an EErrorBD.
    double SumarConfigNumero(int cod, double cantidad);
    qint64 SiguienteNumeroConfig(int cod);
    // The next ticket number of the open company, kept in its row of the companies table.
    qint64 SiguienteNumeroTicket();

    // ---- dataset rules
    // The money display of the amount fields.
    static void GetText(TCampo& campo, QString& texto, bool displayText);
    static void SetText(TCampo& campo, const QString& texto);
    // A failed post: tells the user, asks whether to cancel, and handles the error.
    static void PostError(TDataSet& ds, const EErrorBD& e, AccionError& accion);
    void tbConfigAfterOpen(TDataSet& ds);
    static void tbVendedorBeforePost(TDataSet& ds);
    static void tbClientesBeforePost(TDataSet& ds);
    void tbUserAfterOpen(TDataSet& ds);
    void tbEmpAfterOpen(TDataSet& ds);
    static void tbTipoPagoClasePagoGetText(TCampo& campo, QString& texto, bool displayText);
    // Asks before deleting the current row of `tabla`.
    void ConfirmarBorrado(TDataSet& tabla);
    // Opens every closed table dataset of `propietario`, from the last created to the first,
    // and stops at the first that fails, telling the user which one; false then.
    bool AbrirTablas(QObject* propietario);
    // Closes every open table dataset of `propietario`, from the last to the first.
    void CerrarTablas(QObject* propietario);
    // Opens or closes every company table.
    void OpenCloseBases(bool abrir);

    TSesion MiSesion;
    TBaseDatos* Alias;    // the open company
    TBaseDatos* General;  // the shared tables
    // Ticks once a second while enabled; the conveyor control binds it.
    QTimer Timer;

    // In creation order: AbrirTablas walks them backwards.
    TTabla* tbColor;
    TTabla* tbVendedor;
    TTabla* tbObserva;
    TTabla* tbTipoIva;
    TTabla* tbTipoPago;
    TTabla* tbClientes;
    TTabla* tbArt;
    TTabla* tbEmp;
    TTabla* tbTickets;
    TTabla* tbLineas;  // detail of tbTickets by Ticket
    TTabla* tbCaja;
    TTabla* tbUser;
    TTabla* tbAlmacen;
    TTabla* tbConfig;
    TTabla* tbAlertas;
    TTabla* tPercha;
    TTabla* tbArqueo;
    TTabla* tbImagen;  // detail of tbTickets by Ticket
    TTabla* tbTarjetas;
    TTabla* tbProductos;
    TTabla* tbTFinal;

    TConsulta* sqlPenCobro;
    TConsulta* sqlOfertas;
    TConsulta* sqlVentFpago;
    TConsulta* sqlRes;
    TConsulta* sqllineas;
    TConsulta* sqlTickets;
    TConsulta* sqlResCliente;
    TConsulta* sqlResTotales;
    TConsulta* TicketSinEntregar;
    TConsulta* PrendasEntregadas;
    TConsulta* EnPerchero;
    TConsulta* sqlResAgrupado;
    TConsulta* sqlTabla;  // its callers set the text

  private:
    TTabla* NuevaTabla(TBaseDatos* base, const char* nombre, const char* tabla);
    TConsulta* NuevaConsulta(const char* nombre, const QString& sql);
    void PrepararTablas();
    void PrepararConsultas();
    QList<TTabla*> TablasDeEmpresa() const;
    void EquivalenciaDeConfig();
    bool AbrirTablaGeneral(TTabla* tabla);

    InstanciaUnica instancia_;
};

// The one data module, set by the program block (and by the test fixtures).
extern TDatos* Datos;

// The text of the garment lines joined to their ticket, every column named, up to its WHERE: the
// shared queries and the listings add their condition and order to it.
const QString& SqlLineasConTicket();
