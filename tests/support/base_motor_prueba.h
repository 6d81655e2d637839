#pragma once
// A test database on either engine, the engine being the suite's parameter: a SQLite file in the
// temporary folder, or a schema of its own on the PostgreSQL server of VELTLAV_PG (the test is
// skipped without one), dropped afterwards.

#include <gtest/gtest.h>

#include <QString>

#include "platform/db/conexion.h"
#include "tests/support/entorno_prueba.h"

class BaseMotorPrueba : public EntornoPrueba, public ::testing::WithParamInterface<Motor> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The connection of the test's database; `fichero` names the SQLite file.
    ParametrosConexion Parametros(const QString& fichero = "empresa.sqlite") const;

    QString esquema_;
};
