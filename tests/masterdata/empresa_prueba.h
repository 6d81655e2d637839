#pragma once
// A company database on SQLite in the test's temporary folder with every company table, and
// its code tables opened as the data module opens them: the post-error dialogue (not on the
// products) and the seller-number check before posting.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <map>
#include <memory>

#include "app/reglas_datos.h"
#include "platform/db/abortar.h"
#include "platform/db/base_datos.h"
#include "platform/db/sesion.h"
#include "platform/db/tabla.h"
#include "storage/catalogo.h"
#include "storage/creacion_tablas.h"
#include "tests/support/entorno_prueba.h"

class EmpresaPrueba : public EntornoPrueba {
  protected:
    void SetUp() override {
        EntornoPrueba::SetUp();
        sesion_ = std::make_unique<TSesion>();
        base_ = &sesion_->Base(QStringLiteral("Nadrel"));
        ParametrosConexion p;
        p.fichero = Temporal() + QStringLiteral("/empresa.sqlite");
        base_->Conectar(p);
        base_->EstablecerTablas(&TablasEmpresa());
        QSqlDatabase db = base_->Conexion();
        ASSERT_TRUE(CrearTablasEmpresa(db).Correcto());
    }

    void TearDown() override {
        tablas_.clear();
        sesion_.reset();
        EntornoPrueba::TearDown();
    }

    // The table, opened once, with the data module's handlers.
    TTabla* Tabla(const QString& fichero) {
        auto& t = tablas_[fichero];
        if (t) return t.get();
        t = std::make_unique<TTabla>(base_);
        t->SetTableName(fichero);
        // The products show the engine's own message.
        if (fichero != QLatin1String("productos.db")) {
            t->OnPostError = [](TDataSet& ds, const EErrorBD& e, AccionError& accion) {
                if (AvisarErrorGrabacion(e.Codigo(), e.MensajeMotor())) ds.Cancel();
                accion = AccionError::Abortar;
            };
        }
        if (fichero == QLatin1String("Vendedores.DB")) {
            t->BeforePost = [](TDataSet& ds) {
                const TCampo& tipo = ds.FieldByName(QStringLiteral("Tipo"));
                if (!ComprobarNumeroVendedor(
                        tipo.IsNull() ? std::nullopt : std::optional<qint64>(tipo.AsInteger())))
                    Abortar();
            };
        }
        t->Open();
        return t.get();
    }

    void Sql(const QString& sql) { base_->EjecutarDirecto(sql, QStringLiteral("prueba")); }

    // One value read with bare SQL.
    QVariant Valor(const QString& sql) {
        QSqlQuery q(base_->Conexion());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    std::unique_ptr<TSesion> sesion_;
    TBaseDatos* base_ = nullptr;
    std::map<QString, std::unique_ptr<TTabla>> tablas_;
};
