#pragma once
// The customer search "Buscar Clientes" of the ticket window: the customers whose name,
// telephone, mobile or address holds the typed text, searched again when the user pauses in his
// typing (a key typed meanwhile puts the search off). Enter or "&Aceptar" chooses the current
// customer of the text typed; on an empty result they choose nobody and the window stays open.
// "Modificar" edits the chosen customer and searches again when he was saved.

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TTabla;

class TFormBuscarClientes : public QDialog {
    Q_OBJECT
  public:
    TFormBuscarClientes(TTabla* clientes, QWidget* parent = nullptr);

    // The number of the customer chosen, after OK.
    std::optional<int> Elegido() const { return elegido_; }
    // The search's own cursor over the customers.
    TTabla* Consulta() const { return sqlCli_; }

    void accept() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    void Buscar();
    void Modificar();

    TTabla* clientes_;
    TTabla* sqlCli_;
    QTimer* pausa_;
    QLineEdit* eBuscar_;
    QTableView* rejilla_;
    QPushButton* modificar_ = nullptr;
    std::optional<int> elegido_;
};
