#pragma once
// The modal editor of one row of a code table, on the row its list prepared (a new row appended,
// or the current row put in edit). "&Correcto" posts and closes, and stays open when the post is
// refused; "C&ancelar", Esc and the close box cancel the changes. Enter moves to the next
// control. The key of an existing row is shown read-only: the tickets, lines, articles and cash
// rows refer to it.

#include <QDialog>
#include <QList>
#include <QPair>

#include "masterdata/descripcion_maestro.h"

class QFormLayout;
class QLineEdit;
class TTabla;

class TMantMaestro : public QDialog {
    Q_OBJECT
  public:
    TMantMaestro(const DescripcionMaestro& d, TTabla* tabla, bool nueva, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QWidget* Control(const CampoMaestro& c, bool esClave);
    // Writes what is typed in a box and not yet in its field; false when the field refused it,
    // and the focus stays in the box.
    bool Anotar(QLineEdit* edit, const QString& campo);
    bool AnotarTodo();
    bool Editando() const;

    TTabla* tabla_;
    bool nueva_;
    QList<QPair<QLineEdit*, QString>> edits_;
};
