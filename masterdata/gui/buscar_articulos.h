#pragma once
// The article search "Buscar Artículos" of the ticket window: the first Enter on a text searches
// the articles whose description, family or reference holds it, the second Enter on the same
// text selects; "Ver Todos los Registros" lists every article. "&Nuevo" and "&Modificar" open
// the article editor. The grid's column layout is kept per user.

#include <QDialog>

#include "masterdata/articulos_busqueda.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TTabla;

class TBuscarArticulos : public QDialog {
    Q_OBJECT
  public:
    TBuscarArticulos(TTabla* articulos, TTabla* familias, TTabla* almacenes,
                     QWidget* parent = nullptr);

    // The search field, which the caller may fill before showing the window.
    QLineEdit* eBuscar() const { return eBuscar_; }
    // The search's own cursor over the articles; on OK its current row is the article chosen.
    TTabla* Consulta() const { return tabla_; }
    // The reference of the article chosen, after OK.
    QString Referencia() const;

    void done(int resultado) override;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    void Hacer(TArticulosBusqueda::Accion accion);
    void Nuevo();
    void Modificar();
    void ActualizarBotones();

    TTabla* articulos_;
    TTabla* familias_;
    TTabla* almacenes_;
    TTabla* tabla_;
    TArticulosBusqueda estado_;
    QLineEdit* eBuscar_;
    QTableView* rejilla_;
    QPushButton* seleccionar_;
    QPushButton* modificar_;
    bool mostrada_ = false;
};
