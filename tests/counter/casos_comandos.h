#pragma once
// The rules behind the ticket window's commands over a real data module, the same on both
// engines: the customer's pending tickets and the alert queued after the hanger assignment.
// Included by one test file per engine.

#include "app/emisor_alertas.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/albaranes_pendientes.h"
#include "counter/alerta_colgado.h"
#include "platform/db/tabla.h"
#include "tests/support/entorno_datos.h"

// A gateway that answers as told and counts what it was asked.
class EmisorPrueba : public EmisorAlertas {
  public:
    bool ComprobarInternet() override {
        ++comprobaciones;
        return internet;
    }
    bool EnviarAlerta(TDataSet& alerta, QDeadlineTimer) override {
        enviadas << alerta.FieldByName("Ticket").AsVariant().toLongLong();
        return acepta;
    }
    bool internet = true;
    bool acepta = true;
    int comprobaciones = 0;
    QList<qint64> enviadas;
};

class ComandosTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Reloj::Fijar(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        Sql("INSERT INTO Clientes (Numero, Nombre, Telefono2) VALUES (5, 'ANA', '600111222')");
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (6, 'LUIS')");
    }
    void TearDown() override {
        Reloj::Soltar();
        EntornoDatosMotor::TearDown();
    }
    void Ticket(int n, int cliente, const QString& total, const QString& entregado) {
        Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, Entregado) "
                    "VALUES (%1, '%2', %3, 'T%1', %4, %5)")
                .arg(n)
                .arg(QDate(2024, 5, 1).addDays(n % 28).toString(Qt::ISODate))
                .arg(cliente)
                .arg(total, entregado));
    }
    // A garment line; `percha` 0 leaves it unhung, an empty `entregado` undelivered.
    void Linea(int ticket, int percha = 0, const QString& entregado = {}) {
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Cantidad, Numero, Entregado) VALUES "
                    "(%1, 'CAM', 1, %2, %3)")
                .arg(ticket)
                .arg(percha)
                .arg(entregado.isEmpty() ? "NULL" : "'" + entregado + "'"));
    }
    QList<qint64> Pendientes(int cliente, MonedaTicket moneda = {}) {
        QList<qint64> r;
        for (const AlbaranPendiente& a : AlbaranesPendientes(*Datos->Alias, cliente, moneda))
            r << a.ticket;
        return r;
    }
    int Alertas() { return Valor("SELECT COUNT(*) FROM Alertas").toInt(); }
};

TEST_P(ComandosTest, LosAlbaranesPendientesDeUnCliente) {
    Ticket(100, 5, "30", "30.004");  // delivered, paid to the cent
    Linea(100, 0, "2024-05-20");
    Ticket(101, 5, "30", "29.99");  // delivered, a cent short
    Linea(101, 0, "2024-05-20");
    Ticket(102, 5, "12.5", "12.5");  // paid, one garment of two still here
    Linea(102, 0, "2024-05-20");
    Linea(102);
    Ticket(103, 5, "10", "NULL");  // nothing paid at all
    Linea(103, 0, "2024-05-20");
    Ticket(104, 5, "8", "0");  // no garments: no ticket to fetch
    Ticket(105, 6, "8", "0");  // another customer's
    Linea(105);
    Ticket(106, 5, "4", "0");  // two garments here, listed once
    Linea(106);
    Linea(106);
    Ticket(107, 5, "1.005", "1.01");  // 1,005 is 1,01 to the cent
    Linea(107, 0, "2024-05-20");
    EXPECT_EQ(Pendientes(5), QList<qint64>({101, 102, 103, 106}));
    const QVector<AlbaranPendiente> uno = AlbaranesPendientes(*Datos->Alias, 6, {});
    ASSERT_EQ(uno.size(), 1);
    EXPECT_EQ(uno[0], (AlbaranPendiente{105, 6, "T105", QDate(2024, 5, 22)}));
    EXPECT_TRUE(Pendientes(7).isEmpty());

    // In the pesetas era amounts agree to the peseta: 10,00 paid against 10,001 is paid.
    Ticket(108, 6, "10.001", "10");
    Linea(108, 0, "2024-05-20");
    EXPECT_EQ(Pendientes(6, {true, 166.386}), QList<qint64>({105}));
    EXPECT_EQ(Pendientes(6, {false, 166.386}), QList<qint64>({105})) << "10,00 is 10,00";
}

TEST_P(ComandosTest, LaAlertaTrasColgarSoloSiTodoLoPide) {
    Ticket(200, 5, "5", "0");
    Linea(200, 12);
    Linea(200, 13);
    Datos->GrabarConfig(kConceptoAlertas, "Sus prendas están listas", 0);
    EmisorPrueba emisor;
    const auto colgar = [&](qint64 ticket, bool todas = true) {
        return AlertaTrasColgar(*Datos, ticket, todas, emisor);
    };

    Datos->GrabarConfig(kTipoEnvioAlertas, "", 0);
    EXPECT_EQ(colgar(200), AlertaColgado::Ninguna) << "alerts off";
    Datos->GrabarConfig(kTipoEnvioAlertas, "", 2);
    EXPECT_EQ(colgar(200, false), AlertaColgado::Ninguna) << "a line without hanger";
    Datos->GrabarConfig(kConceptoAlertas, "  ", 0);
    EXPECT_EQ(colgar(200), AlertaColgado::Ninguna) << "no message text";
    Datos->GrabarConfig(kConceptoAlertas, "Sus prendas están listas", 0);
    Ticket(201, 5, "0", "0");
    EXPECT_EQ(colgar(201), AlertaColgado::Ninguna) << "a ticket without lines";
    Ticket(202, 6, "5", "0");
    Linea(202, 14);
    EXPECT_EQ(colgar(202), AlertaColgado::Ninguna) << "a customer without mobile";
    Ticket(203, 9, "5", "0");
    Linea(203, 15);
    EXPECT_EQ(colgar(203), AlertaColgado::Ninguna) << "a customer not on file";
    EXPECT_EQ(Alertas(), 0);

    // Deferred sending: a pending row, and nothing asked of the gateway.
    EXPECT_EQ(colgar(200), AlertaColgado::Pendiente);
    EXPECT_EQ(emisor.comprobaciones, 0);
    EXPECT_EQ(Valor("SELECT Cliente FROM Alertas WHERE Ticket = 200").toInt(), 5);
    EXPECT_EQ(Valor("SELECT Nombre FROM Alertas WHERE Ticket = 200").toString(), "T200");
    EXPECT_EQ(Valor("SELECT Movil FROM Alertas WHERE Ticket = 200").toString(), "600111222");
    EXPECT_EQ(Valor("SELECT Estado FROM Alertas WHERE Ticket = 200").toString(), "P");
    EXPECT_EQ(Valor("SELECT Mensaje FROM Alertas WHERE Ticket = 200").toString(),
              QString::fromUtf8("Sus prendas están listas"));
    EXPECT_EQ(Valor("SELECT Fecha FROM Alertas WHERE Ticket = 200").toDate(), QDate(2024, 6, 1));
    // One alert per ticket: a second assignment adds none.
    EXPECT_EQ(colgar(200), AlertaColgado::Ninguna);
    EXPECT_EQ(Alertas(), 1);

    // Immediate sending: sent when the gateway can be reached and takes it.
    Datos->GrabarConfig(kTipoEnvioAlertas, "", 1);
    for (int n : {204, 205, 206}) {
        Ticket(n, 5, "5", "0");
        Linea(n, n);
    }
    Datos->tbAlertas->SetFilter("Ticket = 200");
    Datos->tbAlertas->SetFiltered(true);
    EXPECT_EQ(colgar(204), AlertaColgado::Enviada);
    EXPECT_EQ(emisor.enviadas, QList<qint64>({204})) << "found by key whatever the filter";
    emisor.acepta = false;
    EXPECT_EQ(colgar(205), AlertaColgado::NoEnviada);
    emisor.internet = false;
    EXPECT_EQ(colgar(206), AlertaColgado::Pendiente);
    EXPECT_EQ(emisor.enviadas, QList<qint64>({204, 205}));
    EXPECT_EQ(Alertas(), 4);
}
