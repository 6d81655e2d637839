#pragma once
// "Listado de clientes sin consumo": the customers with no ticket since "Fecha desde" in a
// grid, then printed ("&Imprimir") or saved as delimited text where the user chooses
// ("&Disco"). Changing the date clears a result already shown.

#include <QList>

#include "app/gui/dialogo_enter.h"
#include "backoffice/clientes_sin_consumo.h"

class QDateEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TBaseDatos;
class TModeloSinConsumo;

class TMantCliSinConsumo : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TMantCliSinConsumo(TBaseDatos& empresa, QWidget* dueno = nullptr);

    const QList<ClienteSinConsumo>& Resultado() const { return filas_; }

  private:
    void Buscar();
    void Imprimir();
    void Disco();
    void Vaciar();

    TBaseDatos& empresa_;
    QDateEdit* desde_;
    QTableView* rejilla_;
    TModeloSinConsumo* modelo_;
    QProgressBar* barra_;
    QPushButton* aceptar_;
    QPushButton* imprimir_;
    QPushButton* disco_;
    QList<ClienteSinConsumo> filas_;
};
