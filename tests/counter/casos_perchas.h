#pragma once
// The hangers of the garment lines over a real data module, the same on both engines; included
// by one test file per engine: the check a line's hanger passes when it is posted, stations
// giving one hanger at once, and the reads of the hangers and of the external conveyor's
// garments.

#include <QSqlQuery>

#include <chrono>
#include <latch>
#include <thread>

#include "counter/cableado_mostrador.h"
#include "counter/perchas_lineas.h"
#include "counter/prendas_automat.h"
#include "platform/db/abortar.h"
#include "platform/db/error_bd.h"
#include "tests/counter/perchas_prueba.h"

class PerchasTest : public PerchasPrueba<EntornoDatosMotor> {
  protected:
    void SetUp() override {
        PerchasPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Perchero(1, 100);
        Perchero(101, 200);
    }
    // Gives the current line of the data module's lines that hanger, as a window does.
    void Colgar(TDatos& d, qint64 linea, QVariant percha) {
        TTabla& l = *d.tbLineas;
        ASSERT_TRUE(l.Locate("Linea", {linea}));
        l.Edit();
        l.FieldByName("Numero").SetAsVariant(percha);
        l.Post();
    }
};

TEST_P(PerchasTest, LaPerchaDeUnaLineaSeCompruebaAlGrabarla) {
    Ticket(1);
    Linea(1, 5);
    Ticket(2);
    Linea(2, 6, true);  // delivered: its hanger is free again
    Ticket(3);
    const qint64 a = Linea(3), b = Linea(3);
    IrATicket(3);
    struct Caso {
        const char* nombre;
        qint64 linea;
        QVariant percha;
        QString refusal;  // empty: posted
    } casos[] = {
        {"de otro albaran sin entregar", a, 5,
         " La percha 5 está ocupada por una prenda del albarán 1 "},
        {"fuera de los percheros", a, 201, " La percha 201 no pertenece a ningún perchero "},
        {"negativa", a, -3, " La percha -3 no pertenece a ningún perchero "},
        {"de una prenda ya entregada", a, 6, ""},
        {"del segundo perchero", a, 150, ""},
        {"la misma que otra prenda del albaran", b, 150, ""},
        {"ninguna", b, 0, ""},
        {"vacia", b, QVariant(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        msg_->Limpiar();
        const int antes = PerchaDe(c.linea);
        if (c.refusal.isEmpty()) {
            ASSERT_NO_THROW(Colgar(*Datos, c.linea, c.percha));
            EXPECT_EQ(PerchaDe(c.linea), c.percha.toInt());
            EXPECT_EQ(msg_->Cuantos(), 0);
            continue;
        }
        // The line table's post error says why, and the user keeps the line in edit.
        EXPECT_THROW(Colgar(*Datos, c.linea, c.percha), EAbortar);
        EXPECT_EQ(Datos->tbLineas->State(), dsEdit);
        Datos->tbLineas->Cancel();
        EXPECT_EQ(PerchaDe(c.linea), antes);
        ASSERT_EQ(msg_->Cuantos(), 2);
        EXPECT_TRUE(msg_->Mostrados()[0].texto.endsWith(" Motivo : " + c.refusal))
            << msg_->Mostrados()[0].texto.toStdString();
    }
}

TEST_P(PerchasTest, UnaLineaNuevaYUnaQueConservaSuPercha) {
    Ticket(1);
    Linea(1, 7);
    Ticket(2);
    const qint64 propia = Linea(2, 150);
    IrATicket(2);
    TTabla& l = *Datos->tbLineas;
    // A line added with a hanger held by another ticket is refused as it is inserted.
    l.Append();
    l.FieldByName("Articulo").SetAsString("CAM");
    l.FieldByName("Numero").SetAsInteger(7);
    EXPECT_THROW(l.Post(), EAbortar);
    l.Cancel();
    EXPECT_EQ(PerchasDe(2), QList<int>({150}));
    // A conveyor taken out of the settings does not stop the other changes of its lines.
    Sql("DELETE FROM Percha WHERE PrimeraPercha = 101", true);
    msg_->Limpiar();
    ASSERT_TRUE(l.Locate("Linea", {propia}));
    l.Edit();
    l.FieldByName("Almacen").SetAsInteger(2);
    EXPECT_NO_THROW(l.Post());
    EXPECT_EQ(msg_->Cuantos(), 0);
}

TEST_P(PerchasTest, LaPerchaSeCompruebaContraLoQueOtraEstacionGraboMientrasTanto) {
    Ticket(1);
    const qint64 nuestra = Linea(1);
    Ticket(2);
    const qint64 suya = Linea(2);
    // The other station found hanger 9 free and is about to post it...
    auto otra = std::make_unique<TDatos>();
    otra->General->Conectar(Datos->General->Parametros());
    otra->Alias->Conectar(Datos->Alias->Parametros());
    ASSERT_TRUE(otra->AbrirTablas(otra.get()));
    CablearMostrador(*otra);
    ASSERT_TRUE(otra->tbTickets->FindKey({2}));
    ASSERT_TRUE(otra->tbLineas->Locate("Linea", {suya}));
    otra->tbLineas->Edit();
    otra->tbLineas->FieldByName("Numero").SetAsInteger(9);
    // ...when this one gives it first.
    IrATicket(1);
    Colgar(*Datos, nuestra, 9);
    EXPECT_THROW(otra->tbLineas->Post(), EErrorBD);
    EXPECT_EQ(PerchaDe(suya), 0);
    EXPECT_EQ(PerchaDe(nuestra), 9);
}

TEST_P(PerchasTest, DosEstacionesQueDanLaMismaPerchaALaVez) {
    Ticket(1);
    Ticket(2);
    const qint64 lineas[2] = {Linea(1), Linea(2)};
    // Each station checks, and writes a moment later, inside one transaction.
    QString errores[2];
    std::latch salida(2);
    const auto colgar = [&](int k) {
        try {
            auto empresa = OtraEstacion();
            auto general = OtraEstacion(true);
            TBaseDatos& b = *empresa->Bases().front();
            salida.arrive_and_wait();
            b.EnTransaccionPropia([&] {
                ComprobarPerchaLinea(b, *general->Bases().front(), 9, k + 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                b.EjecutarDirecto(
                    QString("UPDATE Lineas SET Numero = 9 WHERE Linea = %1").arg(lineas[k]), {});
            });
        } catch (const EErrorBD& e) {
            errores[k] = e.Mensaje();
        }
    };
    std::thread a(colgar, 0), c(colgar, 1);
    a.join();
    c.join();
    EXPECT_EQ(PerchaDe(lineas[0]) + PerchaDe(lineas[1]), 9) << "one hanger, one ticket";
    const int refusada = PerchaDe(lineas[0]) == 9 ? 1 : 0;
    EXPECT_EQ(errores[1 - refusada], "");
    EXPECT_EQ(
        errores[refusada],
        QString(" La percha 9 está ocupada por una prenda del albarán %1 ").arg(2 - refusada));
}

TEST_P(PerchasTest, LasPerchasOcupadasYLasLineasDeUnTicket) {
    Ticket(1);
    Linea(1, 11);
    Linea(1, 0);
    Linea(1, QVariant());
    Linea(1, 12, true);
    Ticket(2);
    Linea(2, 11);
    Linea(2, 150);
    Ticket(3);
    EXPECT_EQ(PerchasOcupadas(*Datos->Alias), QSet<int>({11, 150}));
    const QVector<LineaPercha> lineas = LineasConPercha(*Datos->Alias, 1);
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_EQ(QList<int>({lineas[0].percha, lineas[1].percha, lineas[2].percha, lineas[3].percha}),
              QList<int>({11, 0, 0, 12}));
    EXPECT_LT(lineas[0].linea, lineas[1].linea);
    EXPECT_FALSE(TodasColgadas(lineas));
    EXPECT_TRUE(TodasColgadas(LineasConPercha(*Datos->Alias, 2)));
    EXPECT_FALSE(TodasColgadas(LineasConPercha(*Datos->Alias, 3))) << "a ticket without lines";
}

TEST_P(PerchasTest, LasPrendasDelPercheroExternoSonLasDelAlmacen1) {
    Ticket(10);
    const qint64 camisa = Linea(10, 11, false, "CAM", 1, "  Camisa azul ");
    Linea(10, 12, false, "CAM", 2);  // another store
    const qint64 sinArticulo = Linea(10, 0, false, "ZZZ", 1, "Cortina");
    const qint64 entregada = Linea(10, 13, true, "PAN", 1, "Pantalón");
    const qint64 sinPercha = Linea(10, QVariant(), false, "PAN", 1, "Pantalón");
    Ticket(11);
    const qint64 otra = Linea(11, 14, false, "PAN", 1, "Pantalón");
    const QVector<PrendaAutomat> delTicket = PrendasTicketAutomat(*Datos->Alias, 10);
    EXPECT_EQ(delTicket, QVector<PrendaAutomat>({{10, camisa, "  Camisa azul ", 50},
                                                 {10, sinArticulo, "Cortina", 0},
                                                 {10, entregada, "Pantalón", 0},
                                                 {10, sinPercha, "Pantalón", 0}}));
    // Hung and not delivered, hanger 0 being none.
    EXPECT_EQ(
        PrendasColgadasAutomat(*Datos->Alias),
        QVector<PrendaAutomat>({{10, camisa, "  Camisa azul ", 50}, {11, otra, "Pantalón", 0}}));
    EXPECT_TRUE(PrendasTicketAutomat(*Datos->Alias, 99).isEmpty());
}
