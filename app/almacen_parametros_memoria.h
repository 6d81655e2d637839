#pragma once
// Parameters kept in memory: for tests of the rules that read parameters, and for code that
// needs the defaults before a company is open.

#include <QMap>

#include "app/parametros.h"

class AlmacenParametrosMemoria final : public AlmacenParametros {
  public:
    QSet<int> Codigos() override;
    std::optional<Parametro> Leer(int cod) override;
    bool Anadir(const Parametro& p) override;
    bool Grabar(int cod, const QString& literal, double numerico) override;

    int Cuantos() const { return filas_.size(); }

  private:
    QMap<int, Parametro> filas_;
};
