#pragma once
// The customer's garments stored longer than parameter 33 days, shown when the ticket window
// enters a customer who has some: the customer's name and number, and a grid of the garments.
// "&Cerrar", Enter and Esc close it.

#include <QDate>
#include <QDialog>

class QLabel;
class TBaseDatos;
class TConsulta;

class TPrendasPendientes : public QDialog {
    Q_OBJECT
  public:
    explicit TPrendasPendientes(TBaseDatos& empresa, QWidget* parent = nullptr);

    // Looks for the garments; true when there is one to show.
    bool Buscar(qint64 cliente, const QString& nombre, const QDate& fecha, int dias);
    // The customer just entered: the garments left longer than parameter 33 days before today,
    // in the dialog captioned with that count, shown only when there is one.
    static void MostrarSiHay(TBaseDatos& empresa, qint64 cliente, const QString& nombre,
                             QWidget* parent);
    TConsulta* Consulta() const { return tPrendas_; }

  private:
    TConsulta* tPrendas_;
    QLabel* nombre_;
    QLabel* numero_;
};
