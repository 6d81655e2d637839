#pragma once
// "Alertas": the list of the customers' text-message alerts, one per ticket, in ticket order.
// Pending rows are light green and failed ones light red. Besides editing ("Modificar", a double
// click or Enter in the grid) and deleting, it sends every pending alert ("Enviar Pte"), a free
// message to one mobile ("Alerta"), news to every customer ("Noticias") and shows the messages
// left at the gateway ("Saldo"). The alerts are made by the ticket window; there is no new row.

#include "masterdata/gui/grid_maestro.h"

class TGridAlertas : public TGridMaestro {
    Q_OBJECT
  public:
    TGridAlertas(TTabla* alertas, Borrado borrar = {}, QWidget* parent = nullptr);

    static DescripcionMaestro Descripcion();
    // The background of an alert row: light red for a failed one, else light green for a
    // pending one; none for the rest.
    static QColor ColorAlerta(const QString& estado, const QString& resultado);

    void EnviarPendientes();
    void Alerta();
    void Noticias();
    void Saldo();

  protected:
    void ActualizarBotones() override;
    void AbrirEditor(bool nueva) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    QColor ColorFila(const QModelIndex& i) const;
};
