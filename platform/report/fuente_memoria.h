#pragma once
// A row set held in memory: the tests' fixtures, the callers' computed lists, and the detail
// of a master kept in memory (filtered on the master's key for each master row).

#include <QList>
#include <QVariantList>

#include "platform/report/fuente_informe.h"

class FuenteMemoria : public FuenteInforme {
  public:
    explicit FuenteMemoria(const QStringList& campos = {});

    // Adds a row; missing values are null, extra values are dropped.
    void Anadir(const QVariantList& valores);
    int Filas() const { return filas_.size(); }

    // Only the rows whose field equals the value are walked from now on (compared as text);
    // an empty field name shows every row again.
    void Filtrar(const QString& campo, const QVariant& valor);

    bool Primero() override;
    bool Siguiente() override;
    bool Fin() const override;
    QVariant Valor(const QString& campo) const override;
    QStringList Campos() const override { return campos_; }

  private:
    int Columna(const QString& campo) const;
    bool Visible(int fila) const;
    void Avanzar(int desde);

    QStringList campos_;
    QList<QVariantList> filas_;
    int actual_ = 0;  // an unwalked set reads its first row; filas_.size() at the end
    int columnaFiltro_ = -1;
    QString valorFiltro_;
};
