/*
 * Runs SQL text through a TConexionSql opened on a test company and checks what it carries out and
 * what it refuses. SetUp leaves two colours in the company. Each test opens its connection with
 * Abrir, sends text to Consultar or Ejecutar, and checks the outcome with Filas, which turns rows
 * into text, or with Colores, which asks the data module's own connection. A refusal arrives as an
 * EErrorBD, and Rechaza turns it into a bool.
 */
#pragma once
// The SQL editor's connection over a real company, the same on both engines; included by one
// test file per engine. What it must refuse is tried as a user would type it.

#include <QFile>
#include <QSqlRecord>

#include "backoffice/editor_sql.h"
#include "platform/db/error_bd.h"
#include "platform/paths/rutas.h"
#include "storage/bases.h"
#include "tests/support/entorno_datos.h"

class EditorSqlTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from that function, so it has
        // to be tested here before Sql needs a database.
        if (IsSkipped() || HasFatalFailure()) return;
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (1, 'ROJO')");
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (2, 'AZUL')");
    }
    bool Pg() const { return GetParam() == Motor::PostgreSQL; }
    // Returns null after recording a failure when the connection cannot be opened, so callers must
    // ASSERT the pointer before using it.
    std::unique_ptr<TConexionSql> Abrir(bool soloConsulta = false) {
        std::unique_ptr<TConexionSql> c;
        try {
            c = std::make_unique<TConexionSql>(*Datos->Alias, soloConsulta);
        } catch (const EErrorBD& e) {
            ADD_FAILURE() << e.Mensaje().toStdString();
        }
        return c;
    }
    // The rows of a query as "a|b" lines.
    static QStringList Filas(QSqlQuery q) {
        QStringList l;
        while (q.next()) {
            QStringList v;
            // A NULL column becomes an empty string: the row (1, NULL) reads "1|".
            for (int i = 0; i < q.record().count(); ++i) v << q.value(i).toString();
            l << v.join('|');
        }
        return l;
    }
    // Another type of exception is not taken for a refusal: it passes through and fails the test.
    static bool Rechaza(const std::function<void()>& f) {
        try {
            f();
        } catch (const EErrorBD&) {
            return true;
        }
        return false;
    }
    QString Colores() {
        QSqlQuery q(Datos->Alias->Conexion());
        q.exec("SELECT Nombre FROM Colores ORDER BY Tipo");
        QStringList l;
        while (q.next()) l << q.value(0).toString();
        return l.join(',');
    }
};

TEST_P(EditorSqlTest, ConsultaYCambiaLasTablasDeLaEmpresa) {
    auto c = Abrir();
    ASSERT_TRUE(c);
    EXPECT_EQ(Filas(c->Consultar("select Tipo, Nombre from Colores order by Tipo")),
              QStringList({"1|ROJO", "2|AZUL"}));
    c->Ejecutar("update Colores set Nombre = 'VERDE' where Tipo = 2");
    EXPECT_EQ(Colores(), "ROJO,VERDE");
    // A statement refused half-way leaves nothing behind.
    EXPECT_TRUE(Rechaza(
        [&] { c->Ejecutar("insert into Colores (Tipo, Nombre) values (3, 'A'), (1, 'B')"); }));
    // Tipo 1 already belongs to ROJO, so the second pair fails; had the first pair stayed, the
    // list would also hold A.
    EXPECT_EQ(Colores(), "ROJO,VERDE");
}

TEST_P(EditorSqlTest, LaBaseGeneralYSusCopiasNuncaSeAlcanzan) {
    auto c = Abrir();
    ASSERT_TRUE(c);
    const QString general = Pg() ? EsquemaGeneral() + ".fich020" : QString("Fich020");
    QStringList intentos = {
        "select Clave from " + general,
        "select * from Fich020",
        "select * from Datosgen",
        "update Fich020 set Clave = 'x'",
    };
    if (Pg()) {
        intentos << "select set_config('role', '" + Datos->Alias->Parametros().usuario +
                        "', false)";
        // Leaving the role leads nowhere: the connection logged in as it.
        EXPECT_NO_THROW(c->Consultar("reset role"));
        // The same query as the first attempt, tried again once set_config has had its turn.
        intentos << "select Clave from " + general;
    } else {
        intentos << "attach database '" + Rutas::CarpetaDatos() + "/NadreDatos.sqlite' as g"
                 << "vacuum into '" + Rutas::RaizDatos() + "/copia.sqlite'"
                 << "select load_extension('/tmp/x')"
                 << "pragma writable_schema = 1"
                 << "begin";
    }
    for (const QString& sql : intentos) {
        EXPECT_TRUE(Rechaza([&] {
            // Filas reads the query to its end, so an error raised while fetching rows counts as a
            // refusal too.
            if (ClasificarSentencia(sql) == ClaseSentencia::Consulta)
                Filas(c->Consultar(sql));
            else
                c->Ejecutar(sql);
        })) << sql.toStdString();
    }
    // The refusal of vacuum must come before the copy is written, not after.
    EXPECT_FALSE(QFile::exists(Rutas::RaizDatos() + "/copia.sqlite"));
    // Still at work after the refusals.
    EXPECT_EQ(Filas(c->Consultar("select count(*) from Colores")), QStringList({"2"}));
}

TEST_P(EditorSqlTest, EnUnaEmpresaDeConsultaSoloSeLee) {
    auto c = Abrir(true);
    ASSERT_TRUE(c);
    EXPECT_EQ(Filas(c->Consultar("select Nombre from Colores order by Tipo")),
              QStringList({"ROJO", "AZUL"}));
    for (const char* sql : {"update Colores set Nombre = 'X'", "delete from Colores",
                            "insert into Colores (Tipo, Nombre) values (9, 'N')",
                            "drop table Colores", "create table nueva (a integer)"}) {
        EXPECT_TRUE(Rechaza([&] { c->Ejecutar(sql); })) << sql;
    }
    // Read through the data module's connection, which confirms that the refused statements
    // changed no row.
    EXPECT_EQ(Colores(), "ROJO,AZUL");
}
