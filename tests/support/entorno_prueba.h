#pragma once
// A fresh data root and per-user folder in a temporary folder for every test, with the message
// boxes scripted. Later fixtures build on it (shared tables, a company, a logged-in user).

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "tests/support/mensajero_guion.h"

class EntornoPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Temporal() const { return tmp_->path(); }
    // Writes a file below the temporary folder (making its folders) and returns its path.
    QString Escribir(const QString& relativo, const QByteArray& contenido);

    std::unique_ptr<QTemporaryDir> tmp_;
    std::unique_ptr<MensajeroGuion> msg_;
};

// The folder of the small data files shipped with the tests.
QString Fixture(const QString& nombre);
