#pragma once
// A company database with every table of the catalogue, on either engine: a SQLite file in the
// temporary folder, or a schema of its own on the PostgreSQL server of VELTLAV_PG, dropped
// afterwards. Rows are written through the data layer's tables.

#include <gtest/gtest.h>

#include <QUuid>

#include <memory>
#include <utility>
#include <vector>

#include "platform/db/sesion.h"
#include "platform/db/tabla.h"
#include "storage/catalogo.h"
#include "storage/creacion_tablas.h"
#include "tests/support/entorno_prueba.h"

namespace prueba_maestros {

using Valores = std::vector<std::pair<const char*, QVariant>>;

class EmpresaPrueba : public EntornoPrueba, public ::testing::WithParamInterface<Motor> {
  protected:
    void SetUp() override {
        EntornoPrueba::SetUp();
        if (GetParam() == Motor::PostgreSQL) {
            if (qEnvironmentVariableIsEmpty("VELTLAV_PG")) GTEST_SKIP() << "VELTLAV_PG not set";
            esquema_ = "t_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
        }
        sesion_ = std::make_unique<TSesion>();
        base_ = Conectar(*sesion_, "Nadrel");
        ASSERT_TRUE(CrearTablasEmpresa(*base_).Correcto());
    }

    void TearDown() override {
        sesion_.reset();
        if (!esquema_.isEmpty()) {
            TSesion limpieza;
            TBaseDatos& b = limpieza.Base("limpieza");
            b.Conectar(Parametros());
            b.EjecutarDirecto("DROP SCHEMA " + Citar(Motor::PostgreSQL, esquema_) + " CASCADE", {});
        }
        EntornoPrueba::TearDown();
    }

    ParametrosConexion Parametros() const {
        if (GetParam() == Motor::PostgreSQL) {
            return ParametrosPg(qEnvironmentVariable("VELTLAV_PG"), esquema_);
        }
        ParametrosConexion p;
        p.fichero = Temporal() + "/empresa.sqlite";
        return p;
    }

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
    QString esquema_;
};

inline std::string NombreMotor(const ::testing::TestParamInfo<Motor>& i) {
    return i.param == Motor::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace prueba_maestros
