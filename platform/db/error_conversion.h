#pragma once
// A value a field cannot take: text that is no number or date, a number out of the field's
// range or bounds, an entry the edit mask refuses, a change to a read-only field. The field
// keeps its value.

#include <QString>

#include <stdexcept>

class EErrorConversion : public std::runtime_error {
  public:
    explicit EErrorConversion(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    QString Mensaje() const { return mensaje_; }

  private:
    QString mensaje_;
};
