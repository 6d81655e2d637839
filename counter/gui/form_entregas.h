#pragma once
// "Entrega de Prendas": the delivery dates of a ticket's garments, given in a copy of its lines
// and written when "&Correcto" is pressed. "Entregar" gives the date of "Fecha de la entrega" to
// the garments without one (option 0) or to the whole ticket (option 1; with the box empty it
// takes every date off), then writes as "&Correcto" does; a single line's date is typed in the
// grid. "C&ancelar" (Esc) discards the copy. "Foto" takes the delivery photo, stored at once.
//
// "&Correcto" writes only the lines whose date changed, in one transaction, and tells the
// external conveyor (when its link is on) which garments of store 1 this delivery hands out. A
// refused write leaves every line as it was and the window open.

#include <QVector>

#include "app/gui/dialogo_enter.h"
#include "counter/entrega_prendas.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDatos;
class TModeloEntregas;

class TFormEntregas : public TDialogoEnter {
    Q_OBJECT
  public:
    // The copy of the ticket's lines, as its caller read them.
    TFormEntregas(TDatos& datos, qint64 ticket, QVector<LineaEntrega> lineas,
                  QWidget* parent = nullptr);

    const QVector<LineaEntrega>& Lineas() const;
    QTableView* Grid() const { return grid_; }
    QLineEdit* eFecha() const { return eFecha_; }

    // "&Correcto": writes the dates and closes; a refusal keeps the window open.
    void accept() override;

  public slots:
    void bAsignarClick();
    void bFotoClick();

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    // A date still being typed in the grid goes into the copy; false when it was refused.
    bool AsentarCelda();
    void EnviarFicheroEntregas(const QVector<PrendaAutomat>& prendas);

    TDatos& datos_;
    qint64 ticket_;
    TModeloEntregas* modelo_;
    QTableView* grid_;
    QLineEdit* eFecha_;
    QRadioButton* sinFecha_;
    QRadioButton* todoElTicket_;
};
