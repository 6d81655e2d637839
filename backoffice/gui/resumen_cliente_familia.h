#pragma once
// "Resumen Tickets Cliente": the dates (today when it opens), the customer (the first one when
// it opens; chosen in "Buscar Clientes" or typed, the name shown beside), "Resumen Valorado" and
// the output. "&Aceptar" prints the summary and closes the window.

#include "app/gui/dialogo_enter.h"
#include "backoffice/resumen_tickets_cliente.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TBaseDatos;
class TTabla;

class TResumenClienteFamilia : public TDialogoEnter {
    Q_OBJECT
  public:
    TResumenClienteFamilia(TBaseDatos& empresa, TTabla* clientes, QWidget* dueno = nullptr);

    void accept() override;

  private:
    void MostrarCliente();

    TBaseDatos& empresa_;
    TTabla* clientes_;
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QLineEdit* cliente_;
    QLabel* nombre_;
    QCheckBox* valorado_;
    QButtonGroup* salida_;
};
