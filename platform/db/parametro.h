#pragma once
// A named parameter of a query (":Desde"): a typed value, bound as a value, never written into
// the SQL text.

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/db/tabladef.h"

class TParametro {
  public:
    explicit TParametro(const QString& nombre) : nombre_(nombre) {}

    const QString& Name() const { return nombre_; }
    TipoCampo Tipo() const { return tipo_; }
    const QVariant& Value() const { return valor_; }
    bool IsNull() const { return !valor_.isValid() || valor_.isNull(); }

    void SetAsString(const QString& v) {
        Poner(TipoCampo::Alfa, v.isEmpty() ? QVariant() : QVariant(v));
    }
    void SetAsInteger(int v) { Poner(TipoCampo::Entero, v); }
    void SetAsFloat(double v) { Poner(TipoCampo::Numero, v); }
    void SetAsBoolean(bool v) { Poner(TipoCampo::Logico, v); }
    void SetAsDate(const QDate& v) {
        Poner(TipoCampo::Fecha, v.isValid() ? QVariant(v) : QVariant());
    }
    void SetAsTime(const QTime& v) {
        Poner(TipoCampo::Hora, v.isValid() ? QVariant(v) : QVariant());
    }
    void Clear() { valor_ = QVariant(); }

  private:
    void Poner(TipoCampo t, const QVariant& v) {
        tipo_ = t;
        valor_ = v;
    }

    QString nombre_;
    TipoCampo tipo_ = TipoCampo::Alfa;
    QVariant valor_;
};
