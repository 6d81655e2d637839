#pragma once
// "Buscar Tickets", the touch screen's entry: it finds the tickets that still have garments to
// deliver, by number, customer name or mobile, typed on its on-screen keyboard, and opens one in
// the touch ticket view; it opens the cash drawer; and "Nuevo Albarán" takes a new touch sale,
// which needs an open cash-register session, stores it as a new ticket and prints it. The
// window remembers the seller of its last sale for the next one.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class TCatalogoVentanas;
class TDataSet;
class TDatos;
class TKeyboard;

class TTactilBuscar : public QWidget {
    Q_OBJECT
  public:
    // The session-opening window is run through `catalogo`, when there is one.
    TTactilBuscar(TDatos& datos, const TCatalogoVentanas* catalogo, QWidget* parent = nullptr);

    qint64 UltimoVendedor() const { return ultimoVendedor_; }
    TDataSet* qTicket() const { return qTicket_; }

    // The commands, as their buttons run them; the search modes are 1 "Número", 2 "Nombre" and
    // 3 "Móvil".
    void ConsultaTickets(int modo);
    void VerAlbaranClick();
    void btnNuevoClick();
    void AbrirCajonClick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QPushButton* Boton(const QString& texto, const char* nombre);
    bool HayArqueoAbierto();

    TDatos& datos_;
    const TCatalogoVentanas* catalogo_;
    qint64 ultimoVendedor_ = 0;
    bool maximizada_ = false;
    TDataSet* qTicket_;
    QLineEdit* eTexto_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* bVer_ = nullptr;
    TKeyboard* teclado_ = nullptr;
};
