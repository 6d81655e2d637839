#pragma once
// A table view over a dataset: the view shows the model's rows, the current cell follows the
// dataset's current row, and a row the user picks becomes the dataset's current row (a pending
// edit is posted first; when that is refused the view goes back to the dataset's row).
// Ctrl+Home and Ctrl+End go to the dataset's first and last rows, and the rows above the first
// one shown are read when the user goes up past it or scrolls to the top.

#include <QObject>
#include <QPointer>
#include <QTableView>

class TModeloDataSet;

class TEnlaceRejilla : public QObject {
    Q_OBJECT
  public:
    TEnlaceRejilla(QTableView* vista, TModeloDataSet* modelo);

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    void Seguir(int fila);
    void LeerAntes();
    QTableView* vista_;
    QPointer<TModeloDataSet> modelo_;  // the view may outlive it
    bool siguiendo_ = false;
    int columna_ = 0;  // the current column before the model's last reset
};
