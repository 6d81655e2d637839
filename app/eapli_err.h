#pragma once
// The program's own error: a message for the user and a number.

#include <QByteArray>
#include <QString>

#include <exception>

class EApliErr : public std::exception {
  public:
    explicit EApliErr(QString mensaje, int codigo = 0);

    const QString& Mensaje() const { return mensaje_; }
    int Codigo() const { return codigo_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString mensaje_;
    QByteArray utf8_;
    int codigo_;
};

// Raises EApliErr with that message and code.
[[noreturn]] void ErrorApli(const QString& mensaje, int codigo);
