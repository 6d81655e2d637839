#pragma once
// "Observaciones": the remarks of a ticket, free text over several lines (Enter starts a new
// line). "&Correcto" keeps what is typed, "C&ancelar", Esc and the close box leave the remarks as
// they were. Read-only, it only shows them, and "&Cerrar" closes it.

#include <QDialog>

class QPlainTextEdit;

class TFormObservaciones : public QDialog {
    Q_OBJECT
  public:
    TFormObservaciones(const QString& notas, bool soloLectura, QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return memo_; }
    QString Notas() const;

  private:
    QPlainTextEdit* memo_;
};
