#pragma once
// The archiving of old data on either engine: which rows move and which stay, the archive
// company's number, row and folder, and what the user is told.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <memory>

#include "app/conexion_estacion.h"
#include "app/reloj.h"
#include "backoffice/borrado_datos.h"
#include "platform/db/tabla.h"
#include "platform/paths/rutas.h"
#include "storage/catalogo.h"
#include "tests/support/entorno_datos.h"

class BorradoTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        if (IsSkipped()) return;
        Reloj::Fijar(QDateTime(hoy_, QTime(10, 0)));
    }

    // Tickets (number, date, total, paid), lines (line, ticket, date, delivery date) and the
    // rest of a company with years of data.
    void Llenar() {
        const char* tickets[] = {
            "1, '2024-06-01', 10, 10",    // delivered and paid: moves
            "2, '2024-06-02', 5, 5",      // a garment not delivered
            "3, '2024-06-03', 8, 3",      // money owed
            "4, '2025-01-01', 0, 0",      // the cut-off day itself
            "5, '2026-10-01', 7, 7",      // recent
            "6, '2024-07-01', 4, 4.004",  // paid to the cent: moves
        };
        for (const char* t : tickets)
            Sql(QStringLiteral("INSERT INTO Tickets (Ticket, Fecha, Total, Entregado) VALUES (%1)")
                    .arg(t));
        const char* lineas[] = {
            "1, 1, '2024-06-01', '2024-06-05'",
            "2, 1, '2025-02-01', '2025-02-03'",  // a later line of an old ticket
            "3, 2, '2024-06-02', NULL",         "4, 3, '2024-06-03', '2024-06-04'",
            "5, 99, '2024-01-01', NULL",  // a line of no ticket, old
            "6, 98, '2025-06-01', NULL",  // a line of no ticket, recent
            "7, 5, '2026-10-01', NULL",
        };
        for (const char* l : lineas)
            Sql(QStringLiteral("INSERT INTO Lineas (Linea, Ticket, Fecha, Entregado) VALUES (%1)")
                    .arg(l));
        Sql("INSERT INTO Caja (Linea, Fecha, Concepto, Cobros) VALUES (1, '2024-12-31', 'a', 10)");
        Sql("INSERT INTO Caja (Linea, Fecha, Concepto, Cobros) VALUES (2, '2025-01-01', 'b', 5)");
        Sql("INSERT INTO Imagenes (Id, Ticket, Imagen) VALUES (1, 1, 'Tic1_0001.jpg')");
        Sql("INSERT INTO Imagenes (Id, Ticket, Imagen) VALUES (2, 2, 'Tic2_0001.jpg')");
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (7, 'Ana')");
        for (int e : {2, 1000})
            Sql(QStringLiteral("INSERT INTO Datosgen (Empresa, Nombre) VALUES (%1, 'E')").arg(e),
                true);
    }

    TBorradoDatos Borrado() { return TBorradoDatos(*Datos->Alias, *Datos->General, 1); }

    // The keys of a table, in order, in the working company or in an archive company.
    QList<int> Claves(const char* tabla, const char* clave, int empresa = 1) {
        TSesion sesion;
        TBaseDatos& b = sesion.Base("consulta");
        b.Conectar(ParametrosBaseEmpresa(empresa));
        QSqlQuery q(b.Conexion());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(clave, tabla)));
        QList<int> r;
        while (q.next()) r << q.value(0).toInt();
        return r;
    }

    // The keys of the rows whose `campo` holds the text, as the program's typed-text search
    // finds them in that company.
    QList<int> Buscadas(const char* fichero, const char* campo, const char* clave,
                        const char* texto, int empresa = 1) {
        TSesion sesion;
        TBaseDatos& b = sesion.Base("consulta");
        b.Conectar(ParametrosBaseEmpresa(empresa));
        b.EstablecerTablas(&TablasEmpresa());
        TTabla t(&b);
        t.SetTableName(fichero);
        t.SetBusqueda({campo}, QString::fromUtf8(texto));
        t.Open();
        QList<int> r;
        for (t.First(); !t.Eof(); t.Next()) r << t.FieldByName(clave).AsInteger();
        return r;
    }

    const QDate hoy_{2026, 12, 15};
    const QDate corte_{2025, 1, 1};
};

TEST_P(BorradoTest, MueveLosTicketsCerradosConTodasSusLineasYDejaLosPendientes) {
    Llenar();
    int avances = 0;
    EXPECT_EQ(Borrado().Ejecutar(corte_, hoy_, [&] { ++avances; }), 1001)
        << msg_->Textos().join('\n').toStdString();
    EXPECT_GE(avances, 2);
    EXPECT_EQ(msg_->Textos(),
              QStringList{QString::fromUtf8(
                  " Terminado el borrado de datos. Se ha creado la empresa nº 1001")});

    EXPECT_EQ(Claves("Tickets", "Ticket", 1001), QList<int>({1, 6}));
    EXPECT_EQ(Claves("Lineas", "Linea", 1001), QList<int>({1, 2, 5}));
    EXPECT_EQ(Claves("Caja", "Linea", 1001), QList<int>({1}));
    EXPECT_EQ(Claves("Imagenes", "Id", 1001), QList<int>({1}));
    EXPECT_EQ(Claves("Clientes", "Numero", 1001), QList<int>({7})) << "copied whole";
    EXPECT_EQ(Claves("Config", "Cod", 1001), Claves("Config", "Cod"));

    EXPECT_EQ(Claves("Tickets", "Ticket"), QList<int>({2, 3, 4, 5}));
    EXPECT_EQ(Claves("Lineas", "Linea"), QList<int>({3, 4, 6, 7}));
    EXPECT_EQ(Claves("Caja", "Linea"), QList<int>({2}));
    EXPECT_EQ(Claves("Imagenes", "Id"), QList<int>({2}));
    EXPECT_EQ(Claves("Clientes", "Numero"), QList<int>({7}));

    EXPECT_EQ(Valor("SELECT Nombre FROM Datosgen WHERE Empresa = 1001", true).toString(),
              "Datos hasta el 01/01/2025");
    EXPECT_TRUE(Valor("SELECT Direccion FROM Datosgen WHERE Empresa = 1001", true).isNull());
    EXPECT_TRUE(QFileInfo(Rutas::CarpetaEmpresa(1001)).isDir());

    // The archive company opens as any other.
    ASSERT_TRUE(Datos->AbrirEmpresa(1001));
    Datos->tbLineas->Close();
    EXPECT_EQ(Datos->tbTickets->RecordCount(), 2);
}

// The moved rows reach the archive's search objects, and leave the working company's.
TEST_P(BorradoTest, LasBusquedasDeLaEmpresaDeArchivoEncuentranLoMovido) {
    Llenar();
    Sql(QString::fromUtf8("UPDATE Tickets SET Nombre = 'José García' WHERE Ticket IN (1, 2)"));
    Sql(QString::fromUtf8("UPDATE Tickets SET Nombre = 'GARCÍA' WHERE Ticket = 6"));
    ASSERT_EQ(Borrado().Ejecutar(corte_, hoy_), 1001) << msg_->Textos().join('\n').toStdString();
    EXPECT_EQ(Buscadas("Tickets.DB", "Nombre", "Ticket", "garcia", 1001), QList<int>({1, 6}));
    EXPECT_EQ(Buscadas("Tickets.DB", "Nombre", "Ticket", "garcia"), QList<int>({2}));
    EXPECT_EQ(Buscadas("Clientes.DB", "Nombre", "Numero", "an", 1001), QList<int>({7}));
    EXPECT_EQ(Buscadas("Clientes.DB", "Nombre", "Numero", "ana", 1001), QList<int>({7}));
}

TEST_P(BorradoTest, SinNadaQueMoverNoHaceNada) {
    Sql("INSERT INTO Tickets (Ticket, Fecha, Total, Entregado) VALUES (3, '2024-06-03', 8, 3)");
    EXPECT_FALSE(Borrado().HayDatos(corte_));
    EXPECT_EQ(Borrado().Ejecutar(corte_, hoy_), 0);
    EXPECT_EQ(msg_->Textos(), QStringList{"No existen datos que borrar antes de esta fecha "});
    EXPECT_FALSE(QFileInfo::exists(Rutas::CarpetaEmpresa(1000)));

    // Cash rows alone are enough, and tickets alone too.
    Sql("INSERT INTO Caja (Linea, Fecha, Concepto, Cobros) VALUES (1, '2024-12-31', 'a', 10)");
    EXPECT_TRUE(Borrado().HayDatos(corte_));
    Sql("DELETE FROM Caja");
    Sql("INSERT INTO Tickets (Ticket, Fecha, Total, Entregado) VALUES (4, '2024-06-04', 1, 1)");
    EXPECT_TRUE(Borrado().HayDatos(corte_));
    msg_->Limpiar();
    EXPECT_EQ(Borrado().Ejecutar(corte_, hoy_), 1000);
    EXPECT_EQ(Claves("Tickets", "Ticket", 1000), QList<int>({4}));
    EXPECT_EQ(Claves("Tickets", "Ticket"), QList<int>({3}));
}

TEST_P(BorradoTest, LaEmpresaDeArchivoEsElPrimerNumeroSinFilaNiCarpeta) {
    Llenar();
    EXPECT_EQ(Borrado().EmpresaLibre(), 1001);
    // A folder left by something else is passed over and never touched.
    const QString vieja = Escribir(
        QDir(Temporal()).relativeFilePath(Rutas::CarpetaEmpresa(1001)) + "/ajeno.txt", "ajeno");
    EXPECT_EQ(Borrado().EmpresaLibre(), 1002);
    EXPECT_EQ(Borrado().Ejecutar(corte_, hoy_), 1002);
    EXPECT_TRUE(QFileInfo::exists(vieja));
    EXPECT_EQ(QDir(Rutas::CarpetaEmpresa(1001)).entryList(QDir::Files), QStringList{"ajeno.txt"});
}
