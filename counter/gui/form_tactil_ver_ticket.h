#pragma once
// "Tickets", the touch screen's view of one ticket: its header (with the customer's mobile and
// the seller's name) and its garment lines, read-only, with the commands to reprint it, print
// its final-ticket invoice, collect ("Cobrar"), deliver ("Entregar") and see its pictures. The
// data module's tickets table is put on the ticket shown, so that the print, the collection,
// the delivery and the pictures act on it.

#include <QDialog>
#include <QHash>

class QLineEdit;
class QTableView;
class TConsulta;
class TDatos;

class TFormTactilVerTicket : public QDialog {
    Q_OBJECT
  public:
    TFormTactilVerTicket(TDatos& datos, qint64 ticket, QWidget* parent = nullptr);

    qint64 TicketActual() const { return ticketActual_; }

    // The commands, as their buttons run them.
    void ImprimirClick();
    void ImprimirFacturaClick();
    void CobrarClick();
    void EntregarClick();
    void FotosClick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QLineEdit* Caja(const char* nombre);
    // Reads the ticket and its lines again and puts the tickets table on it.
    void AbrirTicket();
    void MostrarCabecera();
    bool PagadoIntegramente() const;

    TDatos& datos_;
    qint64 ticketActual_;
    bool mostrada_ = false;
    TConsulta* tbTicket_;
    TConsulta* tbLineas_;
    QTableView* grid_ = nullptr;
    QHash<QString, QLineEdit*> cabecera_;  // by object name
};
