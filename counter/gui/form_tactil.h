#pragma once
// "Tactil", the touch-screen sale: the counter staff take a customer's garments in with the
// fingers only, on three pages stepped through with "Anterior " and "Siguiente": "Cliente" (a
// seller tapped, a customer found, created or edited with the on-screen keyboard), "Articulos"
// (garments added by tapping a family, an article, a colour and a remark) and "Cobro" (the
// payment type, the delivery date, the discount, the amount handed over and the change).
//
// The sale is kept in memory (TVentaTactil): "Finalizar" closes the window with OK once it has a
// customer and a line, and its caller reads Venta() and writes the ticket; "Cerrar" gives the
// sale up. What the window writes itself: the tag counters as each garment is added, and the
// customers created or edited through the customer editor.

#include <QDialog>

#include <memory>

#include "counter/catalogo_tactil.h"
#include "counter/venta_tactil.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TDataSet;
class TDatos;
class TKeyboard;
class TModeloVentaTactil;
class TMosaico;
class TResguardosTactil;

class TFormTactil : public QDialog {
    Q_OBJECT
  public:
    enum Pagina { PaginaCliente, PaginaArticulos, PaginaCobro };

    explicit TFormTactil(TDatos& datos, QWidget* parent = nullptr);
    ~TFormTactil() override;

    // The seller selected when the window opens (0: the first one); afterwards the seller the
    // sale was made with, for the caller's next sale.
    qint64 VendedorInicial() const { return vendedorInicial_; }
    void SetVendedorInicial(qint64 v) { vendedorInicial_ = v; }

    // What the sale collected; after "Finalizar" its amounts are worked out.
    const VentaTactil& Venta() const { return venta_->Venta(); }
    int PaginaActual() const;
    void IrAPagina(int pagina);

    // The commands, as their buttons and tiles run them.
    void BuscarClientes();
    void GridDblClick();
    void btnClienteClick();
    void bNuevoClick();
    void dbctrlgrdVendClick(int indice);
    void dbctrlgrdFamClick(int indice);
    void imgArtClick(int indice);
    void imgColorClick(int indice);
    void imgObsClick(int indice);
    void dbctrlgrdPagoClick(int indice);
    void bFinalizarClick();

    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    TMosaico* FilaTeselas(QWidget* pagina, const char* nombre, int ancho,
                          void (TFormTactil::*pulsar)(int));
    QWidget* PaginaClientes();
    QWidget* PaginaLineas();
    QWidget* PaginaCobros();
    QWidget* Navegador(QTableView* rejilla, const char* prefijo, bool vertical);
    QPushButton* Boton(const QString& texto, const char* nombre, void (TFormTactil::*orden)());
    QLineEdit* SoloLectura(const char* nombre);
    QLineEdit* Caja(const char* nombre);

    void FormShow();
    void NotebookPageChanged();
    void ArticulosFamilia();
    void MostrarTotal();
    void MostrarLineas();
    void MostrarCobro();
    void MostrarCliente();
    void MostrarVendedor();
    void ElegirCliente(qint64 numero, const QString& nombre, const QString& movil, bool vip);
    bool EditarCliente(qint64 numero, bool conTeclado);
    void PonerTeclado(TKeyboard* teclado, QLineEdit* caja, bool numerico);

    // Line commands.
    void CantidadMenos();
    void CantidadMas();
    void PrecioMenos();
    void PrecioMas();
    void CambiarTipo();
    void EliminarLinea();
    void Producto();
    void DescripcionEditada();
    void CantidadEditada();
    void PrecioEditado();
    void VerColores();
    void VerObservaciones();
    void VerArticulos();

    // Payment page.
    void FechaMenos();
    void FechaMas();
    void DtoMenos();
    void DtoMas();
    void DtoCambiado();
    void EntregaCambiada();
    void eEntregaExit();
    std::optional<double> LeerEntrega(bool avisar);
    bool LeerFechaEntrega();

    TDatos& datos_;
    std::unique_ptr<TVentaTactil> venta_;
    std::unique_ptr<TResguardosTactil> resguardos_;
    qint64 vendedorInicial_ = 0;
    bool mostrada_ = false;
    int paginaMostrada_ = -1;  // the page whose entry was last run
    bool rellenando_ = false;  // the payment page's boxes are being filled, not typed

    QList<VendedorTactil> vendedores_;
    QList<FamiliaTactil> familias_;
    int familia_ = -1;  // the current family
    QList<ArticuloTactil> articulos_;
    QList<NombreTactil> colores_;
    QList<NombreTactil> observaciones_;
    QList<FormaPagoTactil> pagos_;

    TDataSet* qCli_;
    TModeloVentaTactil* modeloLineas_;

    QLabel* titulo_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    QPushButton* bAnterior_ = nullptr;
    QPushButton* bSiguiente_ = nullptr;

    // "Cliente"
    TMosaico* dbctrlgrdVend_ = nullptr;
    QLineEdit* eVendedor_ = nullptr;
    QLineEdit* eCliente_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* eNumero_ = nullptr;
    QLineEdit* eNombre_ = nullptr;
    QLineEdit* eMovil_ = nullptr;
    TKeyboard* keyboard1_ = nullptr;

    // "Articulos"
    QLineEdit* eNumero2_ = nullptr;
    QLineEdit* eNombre2_ = nullptr;
    QLineEdit* eMovil2_ = nullptr;
    QLineEdit* eVendedor2_ = nullptr;
    TMosaico* dbctrlgrdFam_ = nullptr;
    QStackedWidget* noteDet_ = nullptr;
    TMosaico* imgArt_ = nullptr;
    TMosaico* imgObs_ = nullptr;
    TMosaico* imgColor_ = nullptr;
    QTableView* jvDBGrid1_ = nullptr;
    QLineEdit* eDescripcion_ = nullptr;
    QLineEdit* eCantidad_ = nullptr;
    QLineEdit* ePrecio_ = nullptr;
    QList<QWidget*> controlesLinea_;
    QLabel* lblTotal_ = nullptr;

    // "Cobro"
    TMosaico* dbctrlgrdPago_ = nullptr;
    QLineEdit* eFechaEnt_ = nullptr;
    QLineEdit* eDto_ = nullptr;
    QLineEdit* eConcepto_ = nullptr;
    QLineEdit* jvEdit2_ = nullptr;
    QLineEdit* eTotal_ = nullptr;
    QLineEdit* ePendiente_ = nullptr;
    QLineEdit* eCambio_ = nullptr;
    QLineEdit* eEntrega_ = nullptr;
    QCheckBox* chkTicket_ = nullptr;
    TKeyboard* keyboard2_ = nullptr;
};
