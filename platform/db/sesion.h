#pragma once
// The session: it owns the databases of the program (the company "Nadrel" and the shared
// "NadreDatos") and closing it closes every dataset of each of them.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "platform/db/base_datos.h"

class TDataSet;

class TSesion {
  public:
    TSesion() = default;
    ~TSesion();
    TSesion(const TSesion&) = delete;
    TSesion& operator=(const TSesion&) = delete;

    // A database of this session by name; made (not connected) the first time.
    TBaseDatos& Base(const QString& nombre);
    TBaseDatos* BuscarBase(const QString& nombre) const;  // nullptr when there is none
    const std::vector<std::unique_ptr<TBaseDatos>>& Bases() const { return bases_; }

    // Every dataset of every database, in creation order.
    QList<TDataSet*> DataSets() const;
    // Closes every dataset and disconnects every database.
    void Cerrar();

  private:
    std::vector<std::unique_ptr<TBaseDatos>> bases_;
};
