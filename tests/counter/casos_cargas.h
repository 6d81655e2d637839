#pragma once
// The workload's query and counts over a real company, the same on both engines; included by one
// test file per engine.

#include "counter/cargas_trabajo.h"
#include "platform/db/consulta.h"
#include "tests/counter/cargas_prueba.h"
#include "tests/support/entorno_datos.h"

class CargasTest : public CargasPrueba<EntornoDatosMotor> {
  protected:
    void SetUp() override {
        CargasPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Due on 10/05/2013: one garment of each kind, the articles out of their line order.
        Ticket(1, "2013-05-10");
        Linea(1, "D4", "NULL", "NULL");       // pending: no hanger
        Linea(1, "A1", "0", "NULL");          // pending: hanger 0 is no hanger
        Linea(1, "C3", "12", "NULL");         // finished: on hanger 12
        Linea(1, "B2", "7", "'2013-05-09'");  // delivered, from hanger 7
        // The edges of a week from 10/05/2013, and just outside it.
        Ticket(2, "2013-05-09");
        Linea(2, "X1", "NULL", "NULL");
        Ticket(3, "2013-05-17");
        Linea(3, "X2", "NULL", "NULL");
        Ticket(4, "2013-05-18");
        Linea(4, "X3", "NULL", "NULL");
    }

    // The articles the query lists, in its order.
    QStringList Articulos(TConsulta& q) {
        QStringList a;
        for (q.First(); !q.Eof(); q.Next()) a << q.FieldByName("Articulo").AsString();
        return a;
    }
};

TEST_P(CargasTest, CadaCombinacionDeCasillasListaJustoLosEstadosMarcados) {
    struct Caso {
        EstadosCargas estados;
        QStringList articulos;
        RecuentoCargas recuento;
    };
    const Caso casos[] = {
        {{true, true, true}, {"A1", "B2", "C3", "D4"}, {2, 1, 1}},
        {{true, true, false}, {"A1", "C3", "D4"}, {2, 1, 0}},
        {{true, false, true}, {"A1", "B2", "D4"}, {2, 0, 1}},
        {{false, true, true}, {"B2", "C3"}, {0, 1, 1}},
        {{true, false, false}, {"A1", "D4"}, {2, 0, 0}},
        {{false, true, false}, {"C3"}, {0, 1, 0}},
        {{false, false, true}, {"B2"}, {0, 0, 1}},
        {{false, false, false}, {}, {0, 0, 0}},
    };
    TCargasTrabajo cargas(Datos->Alias);
    const QDate dia(2013, 5, 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("P%1 T%2 E%3")
                         .arg(c.estados.pendientes)
                         .arg(c.estados.terminados)
                         .arg(c.estados.entregados)
                         .toStdString());
        const RecuentoCargas r = cargas.Consultar({dia, dia}, c.estados);
        EXPECT_EQ(Articulos(*cargas.Consulta()), c.articulos);
        EXPECT_EQ(r, c.recuento);
        // What each row shows agrees with what was counted.
        RecuentoCargas visto;
        TConsulta& q = *cargas.Consulta();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString estado = EstadoCarga(q.FieldByName("Entregado").AsVariant(),
                                               q.FieldByName("Numero").AsVariant());
            ++(estado == kCargaPendiente   ? visto.pendientes
               : estado == kCargaTerminada ? visto.terminados
                                           : visto.entregados);
        }
        EXPECT_EQ(visto, c.recuento);
    }
}

TEST_P(CargasTest, LaFilaTraeLaEntregaDelTicketYLosCamposDeLaLinea) {
    TCargasTrabajo cargas(Datos->Alias);
    cargas.Consultar({QDate(2013, 5, 10), QDate(2013, 5, 10)}, {false, false, true});
    TConsulta& q = *cargas.Consulta();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("Entrega").AsDate(), QDate(2013, 5, 10));
    EXPECT_EQ(q.FieldByName("Entregado").AsDate(), QDate(2013, 5, 9));
    EXPECT_EQ(q.FieldByName("Numero").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("Ticket").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("Descripcion").AsString(), "Prenda B2");
}

TEST_P(CargasTest, LaSemanaVaDeHoyAlSeptimoDiaIncluidos) {
    TCargasTrabajo cargas(Datos->Alias);
    const RecuentoCargas r = cargas.Consultar(
        PeriodoDeRango(RangoCargas::Semana, QDate(2013, 5, 10)), {true, false, false});
    EXPECT_EQ(Articulos(*cargas.Consulta()), (QStringList{"A1", "D4", "X2"}));
    EXPECT_EQ(r, (RecuentoCargas{3, 0, 0}));
}
