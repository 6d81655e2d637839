#pragma once
// The delivery of a ticket's garments over a real data module, the same on both engines;
// included by one test file per engine: the dates the options give in the copy, the write of
// the changed lines in one transaction, what the external conveyor's link keeps and is told,
// a garment going back on a hanger another ticket took, and the conveyor run before.

#include <QDir>
#include <QFile>

#include <functional>
#include <initializer_list>

#include "app/numeros_parametros.h"
#include "app/servicio_percha.h"
#include "counter/entrega_prendas.h"
#include "counter/entrega_tactil.h"
#include "counter/envio_automat.h"
#include "platform/db/error_bd.h"
#include "platform/db/tabla.h"
#include "tests/counter/perchas_prueba.h"

namespace {

// A conveyor that answers each hanger from a list (arrived by default), recording the requests.
class PercharioGuion final : public ServicioPercha {
  public:
    RespuestaPercha IrAPercha(int n) override {
        idas << n;
        return respuestas.value(n, RespuestaPercha::Llegada);
    }
    bool BuscarCeroPercheros() override { return true; }
    QHash<int, RespuestaPercha> respuestas;
    QList<int> idas;
};

}  // namespace

class EntregasTest : public PerchasPrueba<EntornoDatosMotor> {
  protected:
    void SetUp() override {
        PerchasPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Perchero(1, 100);
    }
    // The external conveyor's link, with its exchange folder.
    void Enlace(bool activo) {
        carpeta_ = QDir(Temporal()).filePath("battista");
        ASSERT_TRUE(QDir().mkpath(carpeta_));
        Datos->GrabarConfig(kBattista, activo ? "S" : "N", 0);
        Datos->GrabarConfig(kCarpetaDatosBattista, carpeta_, 0);
    }
    QDate EntregadoDe(qint64 linea) {
        return Valor(QString("SELECT Entregado FROM Lineas WHERE Linea = %1").arg(linea)).toDate();
    }
    QByteArray Fichero() const {
        QFile f(QDir(carpeta_).filePath("AUTOMAT.IN"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The copy's dates, in line order.
    static QList<QDate> Fechas(const QVector<LineaEntrega>& lineas) {
        QList<QDate> f;
        for (const LineaEntrega& l : lineas) f << l.entregado;
        return f;
    }

    QString carpeta_;
};

const QDate kAntes(2024, 5, 10);  // the date of the garments delivered earlier
const QDate kHoy(2024, 5, 20);

TEST_P(EntregasTest, LaOpcionCeroFechaLasPrendasSinFechaYElFicheroLlevaSoloLasDeEstaEntrega) {
    Enlace(true);
    Ticket(7);
    const qint64 a = Linea(7, 5, true, "CAM", 1, "Camisa A");
    const qint64 b = Linea(7, 6, false, "CAM", 1, "Camisa B");
    const qint64 c = Linea(7, QVariant(), false, "PAN", 2, "Pantalón C");
    Ticket(8);
    const qint64 otra = Linea(8, 7, false, "CAM", 1);
    IrATicket(7);

    QVector<LineaEntrega> copia = LeerLineasEntrega(*Datos->Alias, 7);
    ASSERT_EQ(copia.size(), 3);
    EXPECT_EQ(copia[0].linea, a);
    EXPECT_EQ(copia[0].leido, kAntes);
    EXPECT_EQ(copia[2].almacen, 2);
    EXPECT_EQ(copia[1].percha, 6);
    EXPECT_EQ(AsignarFechaEntrega(copia, kHoy, OpcionEntrega::SinFecha, true), -1)
        << "the delivered garment of store 1 keeps its date, so the link has nothing to refuse";
    EXPECT_EQ(Fechas(copia), QList<QDate>({kAntes, kHoy, kHoy}));

    const QVector<PrendaAutomat> entregadas = GrabarEntregas(*Datos, copia);
    EXPECT_EQ(entregadas, QVector<PrendaAutomat>({{7, b, "Camisa B", 0}}));
    EXPECT_EQ(EntregadoDe(a), kAntes);
    EXPECT_EQ(EntregadoDe(b), kHoy);
    EXPECT_EQ(EntregadoDe(c), kHoy);
    EXPECT_TRUE(EntregadoDe(otra).isNull());
    // The ticket window's lines show the new dates.
    ASSERT_TRUE(Datos->tbLineas->Locate("Linea", {c}));
    EXPECT_EQ(Datos->tbLineas->FieldByName("Entregado").AsDate(), kHoy);

    ASSERT_EQ(EnviarAutomat(*Datos->Alias, entregadas, kOrdenEntregar), EnvioAutomat::Enviado);
    const QByteArray linea = "0000007" + QByteArray(13, ' ') + "0101" +
                             QByteArray::number(b).rightJustified(7, '0') + QByteArray(13, ' ') +
                             QByteArray("Camisa B").leftJustified(30, ' ') + "100SM\r\n";
    EXPECT_EQ(Fichero(), linea);

    // A second delivery of the same ticket has nothing more for the external conveyor.
    copia = LeerLineasEntrega(*Datos->Alias, 7);
    EXPECT_EQ(AsignarFechaEntrega(copia, kHoy.addDays(1), OpcionEntrega::SinFecha, true), -1);
    EXPECT_TRUE(GrabarEntregas(*Datos, copia).isEmpty());
    EXPECT_EQ(EntregadoDe(b), kHoy);
}

TEST_P(EntregasTest, LasOpcionesSobreLaCopia) {
    Ticket(7);
    Linea(7, 0, false, "CAM", 1);  // 0: undelivered, store 1
    Linea(7, 0, true, "CAM", 1);   // 1: delivered earlier, store 1
    Linea(7, 0, false, "PAN", 2);  // 2: undelivered, store 2
    Linea(7, 0, true, "PAN", 2);   // 3: delivered earlier, store 2
    const QDate n;
    struct Caso {
        const char* nombre;
        bool enlace;
        OpcionEntrega opcion;
        QDate fecha;
        int retenida;
        QList<QDate> fechas;
    } casos[] = {
        {"sin fecha a las que no tienen",
         false,
         OpcionEntrega::SinFecha,
         kHoy,
         -1,
         {kHoy, kAntes, kHoy, kAntes}},
        {"todo el ticket", false, OpcionEntrega::TodoElTicket, kHoy, -1, {kHoy, kHoy, kHoy, kHoy}},
        {"todo el ticket sin fecha las desentrega",
         false,
         OpcionEntrega::TodoElTicket,
         n,
         -1,
         {n, n, n, n}},
        {"opcion cero sin fecha no cambia nada",
         false,
         OpcionEntrega::SinFecha,
         n,
         -1,
         {n, kAntes, n, kAntes}},
        {"con enlace la opcion cero no toca las entregadas",
         true,
         OpcionEntrega::SinFecha,
         kHoy,
         -1,
         {kHoy, kAntes, kHoy, kAntes}},
        {"con enlace todo el ticket se para en la entregada del almacen 1",
         true,
         OpcionEntrega::TodoElTicket,
         kHoy,
         1,
         {kHoy, kAntes, n, kAntes}},
        {"con enlace desentregar se para igual",
         true,
         OpcionEntrega::TodoElTicket,
         n,
         1,
         {n, kAntes, n, kAntes}},
        {"con enlace la misma fecha no es un cambio",
         true,
         OpcionEntrega::TodoElTicket,
         kAntes,
         -1,
         {kAntes, kAntes, kAntes, kAntes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QVector<LineaEntrega> copia = LeerLineasEntrega(*Datos->Alias, 7);
        EXPECT_EQ(AsignarFechaEntrega(copia, c.fecha, c.opcion, c.enlace), c.retenida);
        EXPECT_EQ(Fechas(copia), c.fechas);
    }
}

TEST_P(EntregasTest, SoloSeGrabanLasLineasQueCambianYNadaSiUnaSeRechaza) {
    Ticket(7);
    const qint64 a = Linea(7, 0, false, "CAM", 1, "Camisa A");
    const qint64 b = Linea(7, 0, true, "CAM", 2, "Camisa B");
    QVector<LineaEntrega> copia = LeerLineasEntrega(*Datos->Alias, 7);

    // Another station dates the line this copy leaves as it was: it keeps its date.
    Sql(QString("UPDATE Lineas SET Entregado = '2024-05-15' WHERE Linea = %1").arg(b));
    copia[0].entregado = kHoy;
    GrabarEntregas(*Datos, copia);
    EXPECT_EQ(EntregadoDe(a), kHoy);
    EXPECT_EQ(EntregadoDe(b), QDate(2024, 5, 15));

    // A line another station changed since the copy was read is not overwritten, and the
    // other lines of the same write are not written either.
    copia = LeerLineasEntrega(*Datos->Alias, 7);
    Sql(QString("UPDATE Lineas SET Entregado = NULL WHERE Linea = %1").arg(b));
    copia[0].entregado = QDate();
    copia[1].entregado = kHoy;
    try {
        GrabarEntregas(*Datos, copia);
        ADD_FAILURE() << "written over another station's change";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Categoria(), CategoriaErrorBD::CambiadoPorOtro);
        EXPECT_EQ(e.Mensaje(),
                  " La prenda «Camisa B» ha cambiado en otro puesto desde que se "
                  "abrió la entrega: no se ha grabado ninguna fecha ");
    }
    EXPECT_EQ(EntregadoDe(a), kHoy);
    EXPECT_TRUE(EntregadoDe(b).isNull());

    // A line deleted meanwhile is the same.
    copia = LeerLineasEntrega(*Datos->Alias, 7);
    Sql(QString("DELETE FROM Lineas WHERE Linea = %1").arg(b));
    copia[1].entregado = kHoy;
    EXPECT_THROW(GrabarEntregas(*Datos, copia), EErrorBD);
}

TEST_P(EntregasTest, ElEnlaceSeLeeAlGrabarYRetieneLoEntregadoDelAlmacenUno) {
    Enlace(false);
    Ticket(7);
    const qint64 a = Linea(7, 0, true, "CAM", 1);
    const qint64 b = Linea(7, 0, false, "CAM", 1);
    QVector<LineaEntrega> copia = LeerLineasEntrega(*Datos->Alias, 7);
    ASSERT_EQ(AsignarFechaEntrega(copia, QDate(), OpcionEntrega::TodoElTicket, false), -1);
    copia[1].entregado = kHoy;
    // The link was switched on after the copy was read.
    Enlace(true);
    try {
        GrabarEntregas(*Datos, copia);
        ADD_FAILURE() << "the link let a delivery of store 1 be taken off";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), " Con percha automática no es posible anular el colgado");
    }
    EXPECT_EQ(EntregadoDe(a), kAntes);
    EXPECT_TRUE(EntregadoDe(b).isNull());
    EXPECT_TRUE(Fichero().isEmpty());
}

TEST_P(EntregasTest, UnaPrendaDesentregadaVuelveASuPerchaSoloSiEstaLibre) {
    Ticket(7);
    const qint64 a = Linea(7, 5, true);
    const qint64 b = Linea(7, 6, true);
    // Since those garments left, another ticket took hanger 5.
    Ticket(8);
    Linea(8, 5);
    QVector<LineaEntrega> copia = LeerLineasEntrega(*Datos->Alias, 7);
    ASSERT_EQ(AsignarFechaEntrega(copia, QDate(), OpcionEntrega::TodoElTicket, false), -1);
    try {
        GrabarEntregas(*Datos, copia);
        ADD_FAILURE() << "two tickets' garments left on hanger 5";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), " La percha 5 está ocupada por una prenda del albarán 8 ");
    }
    EXPECT_EQ(EntregadoDe(a), kAntes);
    EXPECT_EQ(EntregadoDe(b), kAntes);
    // The touch delivery's take-back is refused the same way, as a whole.
    for (const auto& recuperar : std::initializer_list<std::function<void()>>{
             [&] { RecuperarPrendasTicket(*Datos->Alias, 7); },
             [&] { RecuperarPrenda(*Datos->Alias, a); }}) {
        EXPECT_THROW(recuperar(), EErrorBD);
        EXPECT_EQ(EntregadoDe(a), kAntes);
        EXPECT_EQ(EntregadoDe(b), kAntes);
    }

    // Hanger 6 is free: that garment goes back on it.
    copia[0].entregado = kAntes;
    GrabarEntregas(*Datos, copia);
    EXPECT_EQ(EntregadoDe(a), kAntes);
    EXPECT_TRUE(EntregadoDe(b).isNull());
    EXPECT_EQ(PerchaDe(b), 6);
}

TEST_P(EntregasTest, ElPercheroTraeLasPrendasColgadasSinEntregarEnOrden) {
    Ticket(7);
    Linea(7, 12, false, "CAM", 1, "Camisa");
    Linea(7, 0);
    Linea(7, 30, true);
    Linea(7, 40, false, "PAN", 1, "Pantalón");
    Linea(7, 300);  // a hanger no conveyor holds
    Linea(7, 50);
    const QVector<PrendaPercha> prendas = PrendasATraer(LeerLineasEntrega(*Datos->Alias, 7));
    ASSERT_EQ(prendas.size(), 4);
    EXPECT_EQ(prendas[0], (PrendaPercha{12, "Camisa", ""}));
    EXPECT_EQ(prendas[1].percha, 40);

    struct Caso {
        const char* nombre;
        QHash<int, RespuestaPercha> respuestas;
        FinRecorrido fin;
        QList<int> idas;
        QList<int> traidas;
        int pausas;
    } casos[] = {
        {"todas",
         {{300, RespuestaPercha::SinPerchero}},
         FinRecorrido::Completo,
         {12, 40, 300, 50},
         {0, 1, 3},
         2},
        {"detenido por el usuario",
         {{40, RespuestaPercha::Detenida}},
         FinRecorrido::Detenido,
         {12, 40},
         {0},
         1},
        {"el perchero ocupado",
         {{12, RespuestaPercha::Ocupada}},
         FinRecorrido::Detenido,
         {12},
         {},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PercharioGuion percha;
        percha.respuestas = c.respuestas;
        QList<int> traidas;
        int pausas = 0;
        EXPECT_EQ(TraerPrendas(
                      percha, prendas, [&](int i) { traidas << i; }, [&] { ++pausas; }),
                  c.fin);
        EXPECT_EQ(percha.idas, c.idas);
        EXPECT_EQ(traidas, c.traidas);
        EXPECT_EQ(pausas, c.pausas);
    }
}
