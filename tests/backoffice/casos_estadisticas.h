#pragma once
// The series the statistics charts draw, read from a small shop, the same on both engines;
// included by one test file per engine.

#include <gtest/gtest.h>

#include <QStringList>

#include "backoffice/series_estadisticas.h"
#include "platform/db/error_bd.h"
#include "tests/support/entorno_datos.h"

inline void PrintTo(const PuntoVentas& p, std::ostream* os) {
    *os << p.fecha.toString(Qt::ISODate).toStdString() << " " << p.total;
}
inline void PrintTo(const PorcionVentas& p, std::ostream* os) {
    *os << p.etiqueta.toStdString() << " " << p.valor;
}

class EstadisticasTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Customer 12 buys three times on the 1st of March, two of them for the same amount,
        // and once more on the 3rd; one of his tickets has no date.
        Sql("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total) VALUES "
            "(1, '2024-03-01', 12, 'Ana', 10.10), "
            "(2, '2024-03-01', 12, 'Ana', 10.10), "
            "(3, '2024-03-01', 12, 'Ana López', 5), "
            "(4, '2024-03-03', 12, 'Ana López', 7.25), "
            "(5, '2024-03-01', 13, 'Bea', 99), "
            "(6, NULL, 12, 'Ana', 4), "
            "(7, '2024-02-29', 13, 'Bea', 50), "
            "(8, '2024-03-31', 14, 'Cris', 0.1), "
            "(9, '2024-03-31', 14, 'Cris', 0.2), "
            "(10, '2024-04-01', 15, 'Dani', 8), "
            "(11, '2024-03-15', 16, 'Eva', -3)");
        // Lines of the range's first and last days, a day either side, an article sold under
        // two descriptions and one whose returns outweigh its sales.
        Sql("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Cantidad, Total) VALUES "
            "(1, '2024-03-01', 'A1', 'Camisa', 2, 6), "
            "(2, '2024-03-31', 'A1', 'Camisa', 1, 3.1), "
            "(3, '2024-03-10', 'A1', 'Camisa seda', 1, 4.2), "
            "(4, '2024-03-10', 'A2', 'Pantalón', 3, 12), "
            "(4, '2024-03-11', 'A3', 'Traje', 1, 15), "
            "(5, '2024-03-12', 'A3', 'Traje', -2, -30), "
            "(7, '2024-02-29', 'A2', 'Pantalón', 5, 20), "
            "(10, '2024-04-01', 'A1', 'Camisa', 7, 21)");
    }

    TBaseDatos& Empresa() { return *Datos->Alias; }
};

TEST_P(EstadisticasTest, ElClienteSumaSusTicketsPorFecha) {
    // Two tickets of one date give one point holding both, equal amounts included.
    const QList<PuntoVentas> esperados = {{QDate(2024, 3, 1), 25.2}, {QDate(2024, 3, 3), 7.25}};
    EXPECT_EQ(VentasClientePorFecha(Empresa(), 12), esperados);
    // Sums are cents, not the binary sum of the amounts.
    EXPECT_EQ(VentasClientePorFecha(Empresa(), 14),
              QList<PuntoVentas>({{QDate(2024, 3, 31), 0.3}}));
}

TEST_P(EstadisticasTest, UnClienteSinTicketsNoTienePuntos) {
    for (qint64 cliente : {qint64(99), qint64(0), qint64(-1), qint64(1) << 40})
        EXPECT_TRUE(VentasClientePorFecha(Empresa(), cliente).isEmpty()) << cliente;
}

TEST_P(EstadisticasTest, LosArticulosCuentanLasLineasDeAmbasFechasDelRango) {
    const VentasArticulos v =
        VentasArticulosEntre(Empresa(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    // "Traje" sold one and took back two: it has no slice.
    EXPECT_EQ(v.cantidades,
              QList<PorcionVentas>(
                  {{"Camisa", 3}, {"Camisa seda", 1}, {QString::fromUtf8("Pantalón"), 3}}));
    EXPECT_EQ(v.importes,
              QList<PorcionVentas>(
                  {{"Camisa", 9.1}, {"Camisa seda", 4.2}, {QString::fromUtf8("Pantalón"), 12}}));
}

TEST_P(EstadisticasTest, LosClientesSumanSusTicketsDelRangoPorNumero) {
    // Customer 12 renamed on his tickets is still one slice; Eva's refund has none.
    EXPECT_EQ(VentasClientesEntre(Empresa(), QDate(2024, 3, 1), QDate(2024, 3, 31)),
              QList<PorcionVentas>({{"12", 32.45}, {"13", 99}, {"14", 0.3}}));
    EXPECT_EQ(VentasClientesEntre(Empresa(), QDate(2024, 2, 29), QDate(2024, 2, 29)),
              QList<PorcionVentas>({{"13", 50}}));
}

TEST_P(EstadisticasTest, UnRangoSinVentasOAlReves) {
    struct Caso {
        QDate desde, hasta;
    };
    for (const Caso& c : {Caso{QDate(2023, 1, 1), QDate(2023, 12, 31)},
                          Caso{QDate(2024, 3, 31), QDate(2024, 3, 1)}}) {
        const VentasArticulos v = VentasArticulosEntre(Empresa(), c.desde, c.hasta);
        EXPECT_TRUE(v.cantidades.isEmpty());
        EXPECT_TRUE(v.importes.isEmpty());
        EXPECT_TRUE(VentasClientesEntre(Empresa(), c.desde, c.hasta).isEmpty());
    }
}

TEST_P(EstadisticasTest, UnaBaseSinTablasLlegaComoErrorDeBaseDeDatos) {
    Sql("DROP TABLE Lineas");
    EXPECT_THROW(VentasArticulosEntre(Empresa(), QDate(2024, 3, 1), QDate(2024, 3, 31)), EErrorBD);
}
