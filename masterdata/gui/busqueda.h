#pragma once
// The search dialog of the list windows: as the user types, the dataset moves to the first row
// of its current order whose field starts with the text, ignoring case (a numeric field: whose
// value is the typed number). "&Correcto" keeps the row found; "C&ancelar" or Esc goes back to
// the row that was current when the dialog opened.
//
// The caller sets the dataset, the field and its caption, shows the dialog modally and frees it.

#include <QDialog>

#include "platform/db/fila.h"

class QLabel;
class QLineEdit;
class TDataSet;

class TBusqueda : public QDialog {
    Q_OBJECT
  public:
    explicit TBusqueda(QWidget* parent = nullptr);

    void SetTablaBusqueda(TDataSet* ds) { tablaBusqueda_ = ds; }
    void SetCampoBusqueda(const QString& campo) { campoBusqueda_ = campo; }
    // The caption of the field, already translated, shown in the blue label.
    void SetEtiquetaCampo(const QString& etiqueta);

    void done(int resultado) override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Buscar(const QString& texto);

    TDataSet* tablaBusqueda_ = nullptr;
    QString campoBusqueda_;
    TBookmark marcaBusqueda_;
    QLabel* lblCampo_;
    QLineEdit* eBuscar_;
};
