#pragma once
// What a caller hands one report run: its sources by name (a master may have a detail that is
// re-positioned for every master row) and its variables by name. Nothing of a run is global
// except the registered functions.

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

#include "platform/report/fuente_informe.h"

class ContextoInforme {
  public:
    // The source is not owned and must outlive the run.
    void AnadirFuente(const QString& nombre, FuenteInforme* fuente);
    // Before the detail band walks `detalle` for a row of `maestro`, `situar` is called to bring
    // the detail onto that row's records (filter, re-query, range ...).
    void EnlazarDetalle(const QString& detalle, const QString& maestro,
                        std::function<void()> situar);
    // Values are printed as given: text stays text, even when it holds brackets.
    void PonerVariable(const QString& nombre, const QVariant& valor);

    FuenteInforme* Fuente(const QString& nombre) const;
    QString Maestro(const QString& detalle) const;
    void Situar(const QString& detalle) const;
    bool TieneVariable(const QString& nombre) const;
    QVariant Variable(const QString& nombre) const;

  private:
    struct Detalle {
        QString maestro;
        std::function<void()> situar;
    };
    // Keys in lower case: names are matched without regard to letter case.
    QHash<QString, FuenteInforme*> fuentes_;
    QHash<QString, Detalle> detalles_;
    QHash<QString, QVariant> variables_;
};
