#pragma once
// The customer ranges of a listing's criteria: "Desde" and "Hasta" of the customer number, the
// name, the address and the postcode. Each box can be typed, or filled from a customer chosen
// in "Buscar Clientes" with the button beside it.

#include <QWidget>

#include "backoffice/consulta_listado.h"

class QLineEdit;
class TBaseDatos;
class TTabla;

class TRangosCliente : public QWidget {
    Q_OBJECT
  public:
    TRangosCliente(TBaseDatos& empresa, TTabla* clientes, QWidget* padre = nullptr);

    RangosCliente Rangos() const;
    // The box of a range ("Numero", "Nombre", "Direccion", "CPostal") and end ("Desde",
    // "Hasta"), named so: "NumeroDesde".
    QLineEdit* Caja(const QString& nombre) const;

  private:
    void Elegir(QLineEdit* caja, int campo);

    TBaseDatos& empresa_;
    TTabla* clientes_;
    QList<QLineEdit*> cajas_;  // desde, hasta of each range in turn
};
