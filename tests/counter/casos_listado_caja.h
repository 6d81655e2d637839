/*
 * Checks the cash listing in stages: rows read for a date range, rows with a running balance,
 * totals, and the printed or previewed report. The fixture stores six rows, four of them between
 * 28/12/2024 and 03/01/2025, and the expected figures all come from those four. Reports go to
 * salida_, which is installed globally for the length of each test, and messages to msg_.
 */
#pragma once
// The cash listing over a real company, the same on both engines; included by one test file
// per engine. The cash rows are written straight into the table; what went to the printers is
// read from the recorded report output.

#include "app/informes_datos.h"
#include "app/reloj.h"
#include "counter/listado_caja.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "platform/report/fuente_memoria.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/mensajero_guion.h"
#include "tests/support/salida_grabada.h"

class ListadoCajaTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The clock is fixed so that nothing depends on the day the tests run.
        Reloj::Fijar(QDateTime(QDate(2025, 1, 3), QTime(20, 0)));
        InstalarSalidaInformes(&salida_, {});
        ASSERT_TRUE(
            TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", "Tickets", "Tiquets"));
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        // Around a year end, written out of date order.
        Fila("2025-01-03", "COBRO TICKET 9", 1, "12.1", "NULL");
        Fila("2024-12-27", "ANTES DEL RANGO", 1, "5", "NULL");
        Fila("2024-12-28", "COBRO TICKET 1", 1, "30.25", "NULL");
        Fila("2025-01-04", "DESPUES DEL RANGO", 1, "7", "NULL");
        Fila("2024-12-31", "PAGO PROVEEDOR", 1, "NULL", "10.5");
        Fila("2025-01-01", QString(50, 'X'), 2, "20", "NULL");
    }
    void TearDown() override {
        // The installed output points to a member of this fixture, so it is taken out before the
        // fixture is destroyed.
        InstalarSalidaInformes(nullptr, {});
        EntornoDatosMotor::TearDown();
    }
    // Amounts come as SQL text so that "NULL" can be written unquoted; a row without a payment is
    // not the same as one with a payment of 0.
    void Fila(const char* fecha, const QString& concepto, int fpago, const char* cobros,
              const char* pagos) {
        Sql(QString("INSERT INTO Caja (Fecha, Concepto, Fpago, Cobros, Pagos, Cerrado) VALUES "
                    "('%1', '%2', %3, %4, %5, 'N')")
                .arg(fecha, concepto)
                .arg(fpago)
                .arg(cobros, pagos));
    }
    QList<FilaListadoCaja> Leer(QDate desde, QDate hasta) {
        QList<FilaListadoCaja> filas;
        // An exception is reported as a failure and the caller gets an empty list.
        EXPECT_NO_THROW(filas = LeerListadoCaja(*Datos->Alias, desde, hasta));
        return filas;
    }

    SalidaGrabada salida_;
};

// Both ends of the range are included, and the rows dated one day outside it are left out. Sorting
// the dates as dd/MM/yyyy text would wrongly put 01/01/2025 first.
TEST_P(ListadoCajaTest, UnRangoQueCruzaElFinDeAnoListaSusFilasEnOrdenDeFecha) {
    const QList<FilaListadoCaja> filas = Leer(QDate(2024, 12, 28), QDate(2025, 1, 3));
    QStringList vistas;
    for (const FilaListadoCaja& f : filas)
        vistas << f.fecha.toString("dd/MM/yyyy") + " " + f.concepto.left(14);
    EXPECT_EQ(vistas, QStringList({"28/12/2024 COBRO TICKET 1", "31/12/2024 PAGO PROVEEDOR",
                                   "01/01/2025 XXXXXXXXXXXXXX", "03/01/2025 COBRO TICKET 9"}));
}

TEST_P(ListadoCajaTest, CobrosYPagosEnSuColumnaConElSaldoYElConceptoEntero) {
    const QList<FilaListadoCaja> filas = Leer(QDate(2024, 12, 28), QDate(2025, 1, 3));
    ASSERT_EQ(filas.size(), 4);
    FuenteMemoria tabla({"Fecha", "Linea", "Concepto", "Fpago", "Cobros", "Pagos", "Saldo"});
    LlenarTablaListadoCaja(filas, tabla);
    QStringList vistas;
    for (bool hay = tabla.Primero(); hay; hay = tabla.Siguiente()) {
        QStringList v;
        for (const char* c : {"Linea", "Fpago", "Cobros", "Pagos", "Saldo"}) {
            const QVariant x = tabla.Valor(c);
            // A dash marks a null, which would otherwise look like empty text.
            v << (x.isNull() ? "-" : x.toString());
        }
        vistas << v.join(' ');
    }
    // The balance runs 30.25, then - 10.5 = 19.75, + 20 = 39.75 and + 12.1 = 51.85.
    EXPECT_EQ(vistas, QStringList({"1 1 30.25 - 30.25", "2 1 - 10.5 19.75", "3 2 20 - 39.75",
                                   "4 1 12.1 - 51.85"}));
    tabla.Primero();
    // The loop above ran off the end, so the table goes back to the start and on to the third row,
    // whose concept must keep its 50 characters.
    for (int i = 0; i < 2; ++i) tabla.Siguiente();
    EXPECT_EQ(tabla.Valor("Concepto").toString(), QString(50, 'X'));

    const TotalesListadoCaja t = TotalizarListadoCaja(filas, 21);
    EXPECT_DOUBLE_EQ(t.cobros, 62.35);
    EXPECT_DOUBLE_EQ(t.pagos, 10.5);
    EXPECT_DOUBLE_EQ(t.saldo, 51.85);
    // Base and VAT come from the receipts, not the balance: 62.35 / 1.21 = 51.53 to the cent, and
    // 62.35 - 51.53 = 10.82.
    EXPECT_DOUBLE_EQ(t.base, 51.53);
    EXPECT_DOUBLE_EQ(t.cuota, 10.82);
}

TEST_P(ListadoCajaTest, CadaSalidaVaASuImpresoraConLasFilasDelRango) {
    EXPECT_TRUE(
        ImprimirListadoCaja(QDate(2024, 12, 28), QDate(2025, 1, 3), SalidaListadoCaja::Tickets));
    ASSERT_EQ(salida_.llamadas, QStringList({"imprimir Tiquets"}));
    EXPECT_TRUE(salida_.texto.contains("COBRO TICKET 1"));
    EXPECT_TRUE(salida_.texto.contains("PAGO PROVEEDOR"));
    EXPECT_TRUE(salida_.texto.contains("10,50"));
    EXPECT_FALSE(salida_.texto.contains("ANTES DEL RANGO"));
    EXPECT_FALSE(salida_.texto.contains("DESPUES DEL RANGO"));

    EXPECT_TRUE(
        ImprimirListadoCaja(QDate(2024, 12, 28), QDate(2025, 1, 3), SalidaListadoCaja::Visualizar));
    // The preview takes another printer than the ticket output.
    EXPECT_EQ(salida_.llamadas.last(), "previsualizar Listados-HP");
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->UltimoTexto().toStdString();
}

TEST_P(ListadoCajaTest, SinFilasOConLasFechasAlReves_NadaQueImprimir) {
    // Only the first pair names its type; the second, a month without rows, takes it from there.
    for (const auto& [desde, hasta] : {std::pair{QDate(2025, 1, 3), QDate(2024, 12, 28)},
                                       {QDate(2025, 2, 1), QDate(2025, 2, 28)}}) {
        msg_->Limpiar();
        EXPECT_FALSE(ImprimirListadoCaja(desde, hasta, SalidaListadoCaja::Tickets));
        EXPECT_EQ(msg_->Textos(), QStringList({" No existen registros que imprimir "}));
    }
    EXPECT_TRUE(salida_.llamadas.isEmpty());
}

TEST_P(ListadoCajaTest, UnaLecturaFallidaSeDiceYNoImprimeNada) {
    // Without its table the read fails, which must not be told as an empty range.
    Sql("ALTER TABLE Caja RENAME TO CajaVieja");
    EXPECT_FALSE(
        ImprimirListadoCaja(QDate(2024, 12, 28), QDate(2025, 1, 3), SalidaListadoCaja::Tickets));
    EXPECT_EQ(msg_->Cuantos(), 1);
    EXPECT_FALSE(msg_->Dijo(" No existen registros que imprimir "));
    EXPECT_TRUE(salida_.llamadas.isEmpty());
    // The checks above are EXPECT, not ASSERT, so the table gets its name back even when one
    // fails.
    Sql("ALTER TABLE CajaVieja RENAME TO Caja");
}
