#pragma once
// The customer editor, on the current row of the customers dataset its caller prepared (a new
// row appended with its proposed number, or the current row put in edit). Pages " &Datos ",
// "&Segunda Dirección", "Importes Tickets" (the monthly ticket totals) and "Consumos" (what the
// customer bought). "&Correcto" renumbers a new customer whose number was taken meanwhile and
// posts; the picture taken for a new customer is written only then, under its final number.

#include <QImage>

#include <functional>

#include "masterdata/gui/mant_maestro.h"

class QTabWidget;
class QTableView;
class TAreaImagen;
class TConsulta;

// What the capture window held when it closed: the picture (null when none) and whether it was
// taken or loaded there (or given to it as the customer's, which counts as taken).
struct ImagenCapturada {
    QImage imagen;
    bool tomada = false;
};

// The picture windows the program lends the editor, which stands below them: the capture
// window over the customer's picture (null when none), and the viewer.
struct VentanasImagen {
    std::function<ImagenCapturada(QWidget* dueno, const QImage& actual)> capturar;
    std::function<void(QWidget* dueno, const QImage& imagen)> ver;
};

class TMantClientes : public TMantMaestro {
    Q_OBJECT
  public:
    // Makes a control the on-screen keyboard's linked control.
    using Enlazar = std::function<void(QWidget* control)>;

    static constexpr int PaginaConsumos = 3;

    TMantClientes(TTabla* clientes, bool nuevo, QWidget* parent = nullptr);

    // The page shown first (the ticket window opens on "Consumos").
    void SetPagina(int pagina);
    // The windows every editor uses from now on. Until the program lends its own, the picture
    // is chosen from a file (taken when one is chosen, the customer's kept otherwise) and a
    // click on it shows nothing.
    static void InstalarVentanasImagen(VentanasImagen v);
    // The on-screen keyboard the touch-screen callers show: it sits below the pages, hidden
    // until shown, and entering an editable text box of the customer links it to that box.
    void PonerTeclado(QWidget* nKey, Enlazar enlazar);
    QWidget* Teclado() const { return nKey_; }

  protected:
    void Grabar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QWidget* PaginaDatos();
    QWidget* PaginaSegunda();
    QWidget* PaginaImportes();
    QWidget* PaginaConsumosCliente();
    QWidget* GrupoImagen();
    QWidget* Editable(const char* campo, int longitud = 0);
    void TomarImagen();
    void QuitarImagen();

    QTabWidget* paginas_;
    TAreaImagen* imagen_ = nullptr;
    QImage imagenNueva_;  // the picture of a new customer, written on saving
    TConsulta* sqlConsumos_;
    QTableView* consumos_ = nullptr;
    QList<QWidget*> conTeclado_;
    QWidget* nKey_ = nullptr;
    Enlazar enlazar_;
};
