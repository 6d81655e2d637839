#pragma once
// "Asignación de perchas": the lines of the ticket shown get their hangers, one line at a time
// ("&Percha Libre", the first free hanger) or every line without one at once ("&Asignar Todas",
// a run of free hangers that follow each other), or typed in the grid; the motorised conveyor
// can bring a line's hanger to the counter. Every hanger is posted at once through the data
// module's lines table, so the line rules check it. Closing tells whether every line of the
// ticket now has a hanger.

#include <QDialog>

class QPushButton;
class QTableView;
class TDatos;

class TMantAsignacionPerchas final : public QDialog {
    Q_OBJECT
  public:
    explicit TMantAsignacionPerchas(TDatos& datos, QWidget* parent = nullptr);

    // Set when the window closes: every line of the ticket has a hanger (a ticket without
    // lines has none to have).
    bool TodasColgadas() const { return todasColgadas_; }
    QTableView* Grid() const { return grid_; }

    void done(int r) override;

  public slots:
    void BotonLibreClick();
    void bTodasClick();
    void bIrPerchaClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // A value typed in the grid is posted first; false when that was refused.
    bool Asentar();
    qint64 Ticket() const;
    QPushButton* Boton(const char* nombre, const QString& texto,
                       void (TMantAsignacionPerchas::*orden)());

    TDatos& datos_;
    QTableView* grid_;
    bool todasColgadas_ = false;
};
