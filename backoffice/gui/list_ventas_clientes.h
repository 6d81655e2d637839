#pragma once
// "Listado de Ventas": ranges of customers (chosen in "Buscar Clientes" or typed, the name
// shown beside each), of article references (the article's name beside each) and of dates,
// any of them left empty. "&Correcto" shows the listing and closes the window.

#include "app/gui/dialogo_enter.h"
#include "backoffice/listado_ventas.h"

class QLabel;
class QLineEdit;
class TBaseDatos;
class TFechaOpcional;
class TTabla;

class TListVentasClientes : public TDialogoEnter {
    Q_OBJECT
  public:
    TListVentasClientes(TBaseDatos& empresa, TTabla* clientes, QWidget* dueno = nullptr);

    // False, with the user told, when a date typed is not one.
    bool Peticion(PeticionVentas* p) const;
    void accept() override;

  private:
    struct Extremo {
        QLineEdit* caja;
        QLabel* nombre;
    };
    Extremo Cliente(const char* nombre);
    Extremo Articulo(const char* nombre);
    void MostrarCliente(const Extremo& e);
    void MostrarArticulo(const Extremo& e);

    TBaseDatos& empresa_;
    TTabla* clientes_;
    Extremo clienteDesde_, clienteHasta_, articuloDesde_, articuloHasta_;
    TFechaOpcional* desde_;
    TFechaOpcional* hasta_;
};
