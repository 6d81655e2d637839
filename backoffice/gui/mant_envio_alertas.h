#pragma once
// "Envio de alertas a móviles": one free message to one mobile. Choosing a customer in
// "Cliente" (his name typed, or picked from the list of names from the one typed on) and leaving
// the box fills "Móvil" with his mobile; leaving it empty clears it. "&Enviar" is enabled while
// both the mobile and the message hold something; it sends, tells how it went and, once the
// message went out, closes the window. The customers are read through a cursor of the window's
// own.

#include <optional>

#include "app/gui/dialogo_enter.h"

class QCompleter;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class TBaseDatos;
class TTabla;

class TMantEnvioAlertas : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TMantEnvioAlertas(TBaseDatos& empresa, QWidget* dueno = nullptr);

    // The customer chosen in "Cliente", if any.
    std::optional<int> Cliente() const { return cliente_; }

    // "&Enviar": sends, and closes once the message went out.
    void accept() override;

  private:
    // The names of the list, from the first one at or after `texto` in name order.
    void LlenarLista(const QString& texto);
    void Elegir(const QModelIndex& i);
    void SalirDeCliente();
    void PonerMovil(const QString& telefono);
    void ActivarEnviar();

    TTabla* clientes_;
    QLineEdit* eCliente_;
    QLineEdit* eMovil_;
    QLineEdit* eMensaje_;
    QPushButton* bEnviar_;
    QStandardItemModel* lista_;
    QCompleter* completar_;
    std::optional<int> cliente_;
    QString nombreCliente_;
    QString telefonoCliente_;
};
