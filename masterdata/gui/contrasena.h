#pragma once
// The password prompt of the login: one masked line, closed with "&Correcto".

#include <QDialog>

class QLineEdit;

class TContrasena : public QDialog {
    Q_OBJECT
  public:
    explicit TContrasena(QWidget* parent = nullptr);

    QString Texto() const;

  private:
    QLineEdit* edit_;
};
