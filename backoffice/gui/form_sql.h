#pragma once
// "Editor de Sql": a statement typed in "Texto SQL" runs on the open company's database through
// the editor's own connection (which reaches that company alone, read-only on an archive
// company). A query shows its rows in "Resultado", from where they are exported to a text file
// the user chooses (opened afterwards with the desktop's viewer) or printed as a table; a
// statement that changes data asks first, runs in a transaction of its own, and the program's
// open datasets are read again afterwards.

#include <memory>

#include "app/gui/dialogo_enter.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TConexionSql;
class TModeloResultadoSql;

class TFormSql : public TDialogoEnter {
    Q_OBJECT
  public:
    explicit TFormSql(QWidget* dueno = nullptr);
    ~TFormSql() override;

    // "&Ejecutar", "&Exportar", "&Imprimir".
    void BotonEjecutarClick();
    void BotonExportarClick();
    void BotonImprimirClick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool AbrirConexion();
    void Limpiar();

    std::unique_ptr<TConexionSql> conexion_;
    QTabWidget* paginas_;
    QPlainTextEdit* texto_;
    QTableView* rejilla_;
    TModeloResultadoSql* resultado_;
    QLineEdit* fichero_;
    QPushButton* exportar_;
    QPushButton* imprimir_;
};
