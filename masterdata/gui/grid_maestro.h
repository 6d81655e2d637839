#pragma once
// The list window of a code table, a child window of the main window: the toolbar "Modificar",
// "Nuevo", "Eliminar", "Buscar", " Imprimir ", "Cerrar", the same commands in the grid's pop-up
// menu, tabs choosing the order (none without orders), a record navigator, and the grid
// over the table's dataset. A double click edits. Edit, delete and print are enabled only while
// the table holds a row. The window is freed when it closes. Tables with an editor of their own
// (customers, articles) override how a new row starts and which editor opens.

#include <QWidget>

#include <functional>
#include <optional>

#include "masterdata/descripcion_maestro.h"

class QAction;
class QTabBar;
class QToolBar;
class QTableView;
class QToolButton;
class TCatalogoVentanas;
class TDataSet;
class TFilaFiltro;
class TTabla;

class TGridMaestro : public QWidget {
    Q_OBJECT
  public:
    // Asks whether to delete the current row and deletes it on Yes (the data module's
    // ConfirmarBorrado).
    using Borrado = std::function<void(TDataSet&)>;

    // `borrar` empty asks the shop's delete question itself. The print command runs the listing
    // registered in `catalogo` under the description's listing item; without one it tells the
    // user the listing is not available yet.
    TGridMaestro(const DescripcionMaestro& d, TTabla* tabla, Borrado borrar = {},
                 const TCatalogoVentanas* catalogo = nullptr, QWidget* parent = nullptr);

    TTabla* Tabla() const { return tabla_; }

    // The users list narrows who may edit, add and delete.
    virtual void Modificar();
    virtual void Nuevo();
    virtual void Eliminar();
    void Buscar();
    void Imprimir();
    void Cerrar();

    ~TGridMaestro() override;

  protected:
    void showEvent(QShowEvent* e) override;
    // The key a new row gets before the editor opens; none leaves it for the user to type.
    virtual std::optional<qint64> ClaveNuevaPropuesta();
    // Fills the appended row with that key.
    virtual void IniciarFila(std::optional<qint64> clave);
    // Opens the editor on the row prepared (appended, or put in edit).
    virtual void AbrirEditor(bool nueva);
    const DescripcionMaestro& Descripcion() const { return d_; }
    QTableView* Rejilla() const { return rejilla_; }
    // Puts the filter row over the grid and searches incrementally as the user types in it.
    void AnadirFiltroYBusqueda();
    // Enables the commands for the table's state; runs each time the table moves or changes.
    virtual void ActualizarBotones();
    // A toolbar button of the list; `orden` runs on a click.
    QToolButton* Boton(const char* nombre, const QString& texto, const QString& ayuda,
                       std::function<void()> orden);

  private:
    QAction* Item(const char* nombre, const QString& texto, const QKeySequence& atajo,
                  std::function<void()> orden);
    void CrearNavegador(QToolBar* barra);
    void ElegirOrden(int pestana);

    DescripcionMaestro d_;
    TTabla* tabla_;
    Borrado borrar_;
    const TCatalogoVentanas* catalogo_;
    QTabBar* pestanas_ = nullptr;
    QTableView* rejilla_ = nullptr;
    TFilaFiltro* filaFiltro_ = nullptr;
    // Enabled only while the table holds a row.
    QList<QWidget*> conFilas_;
    QList<QAction*> itemsConFilas_;
    bool mostrada_ = false;
};
