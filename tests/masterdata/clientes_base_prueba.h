#pragma once
// A company database with every table of the catalogue, on either engine: a SQLite file in the
// temporary folder, or a schema of its own on the PostgreSQL server of VELTLAV_PG, dropped
// afterwards. Rows are written through the data layer's tables.

#include <gtest/gtest.h>


#include <memory>
#include <utility>
#include <vector>

#include "platform/db/sesion.h"
#include "platform/db/tabla.h"
#include "storage/catalogo.h"
#include "storage/creacion_tablas.h"
#include "tests/support/base_motor_prueba.h"

namespace prueba_maestros {

using Valores = std::vector<std::pair<const char*, QVariant>>;

class EmpresaPrueba : public BaseMotorPrueba {
  protected:
    void SetUp() override {
        BaseMotorPrueba::SetUp();
        if (IsSkipped()) return;
        sesion_ = std::make_unique<TSesion>();
        base_ = Conectar(*sesion_, "Nadrel");
        ASSERT_TRUE(CrearTablasEmpresa(*base_).Correcto());
    }

    void TearDown() override {
        sesion_.reset();
        BaseMotorPrueba::TearDown();
    }

    ParametrosConexion Parametros() const { return BaseMotorPrueba::Parametros("empresa.sqlite"); }

    // Another connection to the same database, as another station has.
    TBaseDatos* Conectar(TSesion& s, const QString& nombre) const {
        TBaseDatos& b = s.Base(nombre);
        b.Conectar(Parametros());
        b.EstablecerTablas(&TablasEmpresa());
        return &b;
    }

    std::unique_ptr<TTabla> Abrir(const QString& tabla, TBaseDatos* base = nullptr) {
        auto t = std::make_unique<TTabla>(base ? base : base_);
        t->SetTableName(tabla);
        t->Open();
        return t;
    }

    // Appends and posts one row.
    void Insertar(const QString& tabla, const Valores& valores) {
        auto t = Abrir(tabla);
        t->Append();
        for (const auto& [campo, valor] : valores) t->FieldByName(campo).SetAsVariant(valor);
        t->Post();
    }

    void Clientes(const QList<int>& numeros) {
        for (int n : numeros) Insertar("Clientes.DB", {{"Numero", n}});
    }

    std::unique_ptr<TSesion> sesion_;
    TBaseDatos* base_ = nullptr;
};

inline std::string NombreMotor(const ::testing::TestParamInfo<Motor>& i) {
    return i.param == Motor::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace prueba_maestros
