/*
 * Builds small sales in memory, stores them through GrabarVentaTactil and reads the resulting rows
 * back with plain SQL, so the checks see what reached the database and not what the call reports.
 * The first fixture seeds the customer, seller, article, VAT rate and payment type that the sample
 * sale refers to by number, and fixes the clock so dates can be compared. The second fixture
 * inherits that data, adds six tickets directly by SQL and runs the search over them. The tests
 * are parameterised by engine, and the total, the cash row and the ticket counters are checked
 * together because a sale must change them all or none.
 */
#pragma once
// A finished touch sale stored as a ticket, over a real data module, the same on both engines;
// included by one test file per engine: the money of "Nuevo Albarán", the lines as each entry
// stores them, the final ticket, a failure half-way, and the touch ticket search.

#include <QSqlQuery>

#include "app/datos.h"
#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/busqueda_tactil.h"
#include "counter/cableado_mostrador.h"
#include "counter/grabacion_venta_tactil.h"
#include "counter/reglas_tickets.h"
#include "platform/db/dataset.h"
#include "platform/db/error_bd.h"
#include "platform/db/tabla.h"
#include "tests/support/entorno_datos.h"

// The sample values in Prenda and Venta match the rows inserted by SetUp: article CAM, customer 7,
// seller 2 and payment type 1. Change one side and the other has to follow.
class GrabacionTactilTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        // The base SetUp may have skipped or failed, and a return there does not stop this method,
        // so the check must come before the first use of the database.
        if (IsSkipped() || HasFatalFailure()) return;
        Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Efectivo', 'C')");
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        Sql("INSERT INTO Clientes (Numero, Nombre, Dni, Telefono2) "
            "VALUES (7, 'ANA GARCIA', '12345678Z', '600111222')");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (2, 'JAVI', 'B', 0)");
        // Store 3 is set only here and never in the sale, so a stored line with Almacen 3 proves
        // that the value was looked up from the article.
        Sql("INSERT INTO Articulos (Referencia, Articulo, Precio, Almacen) "
            "VALUES ('CAM', 'Camisa', 42, 3)");
        Parametro(kAgruparResguardoSerie, "S");
        Parametro(kNumeroResguardo, {}, 500);
        Datos->tbTickets->Refresh();
    }
    // Updates an existing Config row and inserts none, so a code without a row would stay unset.
    // Both columns are written on each call: leaving out the number sets Numerico to 0, and an
    // empty literal is stored as NULL.
    void Parametro(int cod, const QString& literal, double numero = 0) {
        Sql(QString("UPDATE Config SET Literal = %1, Numerico = %2 WHERE Cod = %3")
                .arg(literal.isEmpty() ? "NULL" : "'" + literal + "'")
                .arg(numero)
                .arg(cod));
    }
    // The total is left unrounded on purpose, so a price of 1.005 reaches the code under test as
    // it is. The default tag 77 is far from the counter's 500, which makes a tag taken from the
    // sale easy to tell from a drawn one.
    static LineaVentaTactil Prenda(double precio, double cantidad = 1, double resguardo = 77) {
        LineaVentaTactil l;
        l.articulo = "CAM";
        l.descripcion = "Camisa";
        l.color = "Azul";
        l.cantidad = cantidad;
        l.precio = precio;
        l.total = precio * cantidad;
        l.resguardo = resguardo;
        return l;
    }
    // The delivery date is four days after the fixed clock's 6 May, so a mix-up of Entrega and
    // Fecha shows. The series B comes with the seller, and `dto` is a percentage: 10 turns 126
    // into 113.4.
    static VentaTactil Venta(QList<LineaVentaTactil> lineas, double suEntrega = 0, int dto = 0) {
        VentaTactil v;
        v.cliente = ClienteVentaTactil{7, "ANA GARCIA", "600111222", false};
        v.vendedor = VendedorVentaTactil{2, "JAVI", "B"};
        v.lineas = std::move(lineas);
        v.entrega = QDate(2024, 5, 10);
        v.dto = dto;
        v.suEntrega = suEntrega;
        v.concepto = "Cobrado Alb. nº";
        v.fpago = 1;
        v.tarjeta = "TARJ-9";
        return v;
    }
    // The default mode keeps the sale's lines as they are; ReglasDelTicket passes them through the
    // ticket window's line rules. The date handed over is the fixed clock's, 6 May 2024.
    TicketTactilGrabado Grabar(const VentaTactil& v,
                               LineasVentaTactil l = LineasVentaTactil::ComoLaVenta) {
        return GrabarVentaTactil(*Datos, v, l, Reloj::Hoy());
    }
    // The condition is pasted into the SQL as it stands; the default 1 = 1 counts the whole table,
    // which is how the failure tests prove that nothing was left behind.
    int Filas(const QString& tabla, const QString& donde = "1 = 1") {
        return Valor(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde)).toInt();
    }
    double Numero(const QString& sql) { return Valor(sql).toDouble(); }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    // Reads the last ticket number from the company's row in Datosgen, not from Tickets, so a
    // number used up by a failed sale would show even with no ticket stored.
    double UltimoTicket() {
        return Valor("SELECT Ticket FROM Datosgen WHERE Empresa = 1", true).toDouble();
    }
};

// ---- the money of "Nuevo Albarán"

TEST_P(GrabacionTactilTest, LoEntregadoSeCobraHastaElTotalYLoDemasEsCambio) {
    // With a total of 42, handing over 50 charges 42 and leaves 8 as change, 20 is a part payment
    // charged whole, and 0 writes no cash row at all.
    const struct {
        double suEntrega;
        int filasCaja;
        double cobros;
        double entregado;
    } casos[] = {{50, 1, 42, 42}, {20, 1, 20, 20}, {0, 0, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.suEntrega);
        // Tickets pile up from one case to the next and are read by number, but the Caja queries
        // have no condition, so the table is emptied to leave only this sale's row.
        Sql("DELETE FROM Caja");
        const TicketTactilGrabado g = Grabar(Venta({Prenda(42)}, c.suEntrega));
        const QString donde = QString("Ticket = %1").arg(g.ticket);
        EXPECT_EQ(g.total, 42);
        EXPECT_EQ(g.cobrado, c.cobros);
        EXPECT_EQ(Filas("Caja"), c.filasCaja);
        if (c.filasCaja) {
            EXPECT_EQ(Numero("SELECT Cobros FROM Caja"), c.cobros);
            EXPECT_EQ(Texto("SELECT Concepto FROM Caja"),
                      QString("Cobrado Alb. nº %1").arg(g.ticket));
            EXPECT_EQ(Numero("SELECT Fpago FROM Caja"), 1);
            EXPECT_EQ(Texto("SELECT Cerrado FROM Caja"), "N");
        }
        EXPECT_EQ(Numero("SELECT Entregado FROM Tickets WHERE " + donde), c.entregado);
        EXPECT_EQ(Numero("SELECT Total FROM Tickets WHERE " + donde), 42);
        // The tickets table stands on the new ticket, for its print.
        EXPECT_EQ(Datos->tbTickets->FieldByName("Ticket").AsVariant().toLongLong(), g.ticket);
    }
}

TEST_P(GrabacionTactilTest, LaCabeceraTomaLaVentaYLasLineasSuResguardoAlmacenYSerie) {
    // The discount belongs to the header alone: the line keeps 3 x 42 = 126 while the ticket's
    // total drops to 113.4.
    const TicketTactilGrabado g = Grabar(Venta({Prenda(42, 3, 501.2)}, 0, 10));
    EXPECT_EQ(g.ticket, UltimoTicket());
    const QString donde = QString("Ticket = %1").arg(g.ticket);
    EXPECT_EQ(Valor("SELECT Entrega FROM Tickets WHERE " + donde).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(Valor("SELECT Fecha FROM Tickets WHERE " + donde).toDate(), QDate(2024, 5, 6));
    EXPECT_EQ(Numero("SELECT Vendedor FROM Tickets WHERE " + donde), 2);
    EXPECT_EQ(Texto("SELECT Serie FROM Tickets WHERE " + donde), "B");
    EXPECT_EQ(Numero("SELECT Cliente FROM Tickets WHERE " + donde), 7);
    EXPECT_EQ(Texto("SELECT Nombre FROM Tickets WHERE " + donde), "ANA GARCIA");
    EXPECT_EQ(Numero("SELECT Dto FROM Tickets WHERE " + donde), 10);
    EXPECT_EQ(Numero("SELECT Total FROM Tickets WHERE " + donde), 113.4) << "126 less 10 %";
    // A quantity of 3 stays one line with the sale's tag.
    ASSERT_EQ(Filas("Lineas", donde), 1);
    EXPECT_EQ(Numero("SELECT Cantidad FROM Lineas WHERE " + donde), 3);
    EXPECT_EQ(Numero("SELECT Resguardo FROM Lineas WHERE " + donde), 501.2);
    EXPECT_EQ(Numero("SELECT Total FROM Lineas WHERE " + donde), 126);
    EXPECT_EQ(Numero("SELECT Almacen FROM Lineas WHERE " + donde), 3);
    EXPECT_EQ(Texto("SELECT Serie FROM Lineas WHERE " + donde), "B");
    EXPECT_EQ(Texto("SELECT Color FROM Lineas WHERE " + donde), "Azul");
    EXPECT_EQ(Valor("SELECT Fecha FROM Lineas WHERE " + donde).toDate(), QDate(2024, 5, 6));
    EXPECT_EQ(Numero("SELECT Numerico FROM Config WHERE Cod = 27"), 500)
        << "no tag was drawn: the sale's tags stand";
}

TEST_P(GrabacionTactilTest, ElTotalEsElDeLasReglasDelTicketYUnRecalculoNoLoCambia) {
    // 1,005 and 2,675 are 1,01 and 2,68 to the cent, 3,69 together (unrounded: 3,68).
    LineaVentaTactil a = Prenda(1.005), b = Prenda(2.675);
    // The payment is the rounded sum. Were the total 3.68, the charge would be capped there and
    // `cobrado` would give the error away as well.
    const TicketTactilGrabado g = Grabar(Venta({a, b}, 3.69));
    EXPECT_EQ(g.total, 3.69);
    EXPECT_EQ(g.cobrado, 3.69);
    // CalcularTotalTicket takes no ticket number, so the tickets table has to stand on the new
    // ticket before the recalculation.
    ASSERT_TRUE(Datos->tbTickets->FindKey({g.ticket}));
    ReglasTickets(*Datos).CalcularTotalTicket();
    const QString donde = QString("Ticket = %1").arg(g.ticket);
    EXPECT_EQ(Numero("SELECT Total FROM Tickets WHERE " + donde), 3.69);
    EXPECT_EQ(Numero("SELECT Entregado FROM Tickets WHERE " + donde), 3.69) << "paid in full";
}

// ---- the ticket window's entry

TEST_P(GrabacionTactilTest, DesdeLaVentanaDeTicketsUnaCantidadDeTresSonTresPrendas) {
    // The 200 handed over is above the discounted total, so both the cash row and Entregado must
    // stop at 113.4, not at the 126 the three lines add up to.
    const TicketTactilGrabado g =
        Grabar(Venta({Prenda(42, 3)}, 200, 10), LineasVentaTactil::ReglasDelTicket);
    const QString donde = QString("Ticket = %1").arg(g.ticket);
    ASSERT_EQ(Filas("Lineas", donde), 3);
    EXPECT_EQ(Filas("Lineas", donde + " AND Cantidad = 1 AND Total = 42 AND Serie = 'B'"), 3);
    QSqlQuery q(Datos->Alias->Conexion());
    ASSERT_TRUE(q.exec("SELECT Resguardo FROM Lineas WHERE " + donde + " ORDER BY Linea"));
    QList<double> resguardos;
    while (q.next()) resguardos << q.value(0).toDouble();
    // One number is drawn for the whole ticket, 500 + 1, and the garments after the first add a
    // tenth each. The 77 carried by the sale's line is not used in this mode.
    EXPECT_EQ(resguardos, QList<double>({501, 501.1, 501.2})) << "the line rules' tags";
    // The payment page's discount and delivery date count on this entry too.
    EXPECT_EQ(Numero("SELECT Dto FROM Tickets WHERE " + donde), 10);
    EXPECT_EQ(Numero("SELECT Total FROM Tickets WHERE " + donde), 113.4);
    EXPECT_EQ(Valor("SELECT Entrega FROM Tickets WHERE " + donde).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(Numero("SELECT Entregado FROM Tickets WHERE " + donde), 113.4);
    EXPECT_EQ(Numero("SELECT Cobros FROM Caja"), 113.4);
    EXPECT_EQ(Texto("SELECT NumTar FROM Tickets WHERE " + donde), "TARJ-9");
}

// ---- the final ticket

TEST_P(GrabacionTactilTest, ElTicketFinalEsElPrimerNumeroLibreTrasElParametro38) {
    Parametro(kContadorTicketsFinales, {}, 120);
    VentaTactil v = Venta({Prenda(42)}, 50);
    v.ticketFinal = true;
    const TicketTactilGrabado g = Grabar(v);
    // An assertion, because the queries below look for number 121 literally.
    ASSERT_EQ(g.ticketFinal, 121);
    // The price already includes the 21 % VAT: 42 / 1.21 = 34.71 to the cent, and the tax is the
    // remaining 7.29, so both parts add up to 42 again.
    EXPECT_EQ(Numero("SELECT Bases FROM TicketFinal WHERE Numero = 121"), 34.71);
    EXPECT_EQ(Numero("SELECT Cuotas FROM TicketFinal WHERE Numero = 121"), 7.29);
    // The sale carries no tax number; this one comes from the Dni of customer 7's row.
    EXPECT_EQ(Texto("SELECT Nif FROM TicketFinal WHERE Numero = 121"), "12345678Z");
    EXPECT_EQ(Numero(QString("SELECT NumTicketFinal FROM Tickets WHERE Ticket = %1").arg(g.ticket)),
              121);
    EXPECT_EQ(Numero("SELECT Numerico FROM Config WHERE Cod = 38"), 121);

    // Another station issued 122 without moving the counter: the next sale skips it.
    Sql("INSERT INTO TicketFinal (Numero, TicketAlbaran, Total) VALUES (122, 9999, 1)");
    // The counter still says 121, so adding one would collide with the row just inserted; the
    // number has to be checked against TicketFinal too.
    EXPECT_EQ(Grabar(v).ticketFinal, 123);
}

// ---- a failure half-way

TEST_P(GrabacionTactilTest, UnaLineaQueNoSeGrabaNoDejaNadaDeLaVenta) {
    // The trigger makes the database itself refuse article MAL, so the failure arises in the
    // middle of the write and not in an earlier check. PostgreSQL needs a separate trigger
    // function, while the other engine raises the error in the trigger's body.
    if (GetParam() == Motor::PostgreSQL) {
        Sql("CREATE FUNCTION linea_rota() RETURNS trigger AS $$ BEGIN "
            "IF NEW.articulo = 'MAL' THEN RAISE EXCEPTION 'linea rota'; END IF; RETURN NEW; "
            "END $$ LANGUAGE plpgsql");
        Sql("CREATE TRIGGER linea_rota BEFORE INSERT ON Lineas FOR EACH ROW "
            "EXECUTE FUNCTION linea_rota()");
    } else {
        Sql("CREATE TRIGGER linea_rota BEFORE INSERT ON Lineas WHEN NEW.Articulo = 'MAL' "
            "BEGIN SELECT RAISE(ABORT, 'linea rota'); END");
    }
    Parametro(kContadorTicketsFinales, {}, 120);
    const double ultimo = UltimoTicket();
    LineaVentaTactil mala = Prenda(10);
    mala.articulo = "MAL";
    for (const LineasVentaTactil modo :
         {LineasVentaTactil::ComoLaVenta, LineasVentaTactil::ReglasDelTicket}) {
        // The good garment goes first, so the refused line is the second one. Asking for a final
        // ticket as well puts its counter within reach of the failure.
        VentaTactil v = Venta({Prenda(42), mala}, 60);
        v.ticketFinal = true;
        EXPECT_ANY_THROW(Grabar(v, modo));
        EXPECT_EQ(Filas("Tickets"), 0);
        EXPECT_EQ(Filas("Lineas"), 0);
        EXPECT_EQ(Filas("Caja"), 0);
        EXPECT_EQ(Filas("TicketFinal"), 0);
        EXPECT_EQ(Numero("SELECT Numerico FROM Config WHERE Cod = 38"), 120);
        EXPECT_EQ(UltimoTicket(), ultimo) << "the number went back";
        // Undoing the rows is not enough: a table left in insert or edit state would hold the
        // failed sale's record and get in the way of the next one.
        EXPECT_EQ(Datos->tbTickets->State(), dsBrowse);
        EXPECT_EQ(Datos->tbLineas->State(), dsBrowse);
        EXPECT_TRUE(Datos->tbTickets->IsEmpty());
    }
    // The next sale goes through.
    const TicketTactilGrabado g = Grabar(Venta({Prenda(42)}, 50));
    // The failed attempts, one per mode, leave no gap in the ticket numbers.
    EXPECT_EQ(g.ticket, ultimo + 1);
    EXPECT_EQ(Filas("Caja"), 1);
}

TEST_P(GrabacionTactilTest, UnImporteDeSignoContrarioNoDejaNadaDeLaVenta) {
    // A negative payment against a positive total of 42 is refused with an exception, not clipped
    // to zero as the excess over the total is clipped.
    EXPECT_THROW(Grabar(Venta({Prenda(42)}, -5)), EErrorBD);
    EXPECT_EQ(Filas("Tickets"), 0);
    EXPECT_EQ(Filas("Lineas"), 0);
    EXPECT_EQ(Filas("Caja"), 0);
}

TEST_P(GrabacionTactilTest, UnAlbaranAMedioGrabarNoSeMezclaConLaVenta) {
    TTabla& t = *Datos->tbTickets;
    // Leaves the shared tickets table in insert state, as when a user is halfway through a new
    // ticket. Storing a sale uses that same table, so it must refuse before touching the record.
    t.Append();
    t.FieldByName("Ticket").SetAsInteger(500);
    EXPECT_THROW(Grabar(Venta({Prenda(42)}, 50)), EErrorBD);
    EXPECT_EQ(t.State(), dsInsert) << "the ticket being typed stays as it was";
    t.Cancel();
    EXPECT_EQ(Filas("Tickets"), 0);
    EXPECT_EQ(Filas("Caja"), 0);
}

// ---- the touch ticket search

class BusquedaTactilTest : public GrabacionTactilTest {
  protected:
    void SetUp() override {
        GrabacionTactilTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The underscore in the phone is there for the searches below, where it has to match only
        // itself.
        Sql("INSERT INTO Clientes (Numero, Nombre, Telefono2) VALUES (8, 'LUIS', '699_000')");
        Ticket(10, 7, "ANA GARCIA", false);
        Ticket(11, 8, "MARGARITA 50%", false);
        Ticket(12, 8, "EDGAR", true);  // every garment delivered
        Ticket(13, 7, "LUIS", false);
        Ticket(14, 7, "García López", false);
        Ticket(15, 7, "PEÑA", false);
        busqueda_ = CrearBusquedaTicketsTactil(Datos->Alias, nullptr);
    }
    void TearDown() override {
        // The search dataset was created on the data module's connection and with no owner, so it
        // is deleted here, before the base class takes the module down. If SetUp returned early
        // the pointer is still null and the delete does nothing.
        delete busqueda_;
        GrabacionTactilTest::TearDown();
    }
    // The first garment is always delivered and only the second varies, so an undelivered ticket
    // is really a half-delivered one and must still be found. The name is the last value
    // substituted, so the % in "MARGARITA 50%" cannot be taken for a placeholder.
    void Ticket(int numero, int cliente, const QString& nombre, bool entregado) {
        Sql(QString(
                "INSERT INTO Tickets (Ticket, Cliente, Nombre, Total) VALUES (%1, %2, '%3', 10)")
                .arg(numero)
                .arg(cliente)
                .arg(nombre));
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Entregado) VALUES (%1, 'CAM', "
                    "'2024-05-01')")
                .arg(numero));
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Entregado) VALUES (%1, 'CAM', %2)")
                .arg(numero)
                .arg(entregado ? "'2024-05-02'" : "NULL"));
    }
    // Keeps the order of the rows, so the comparisons check the sorting as well as the matches.
    QList<int> Encontrados(ModoBusquedaTactil modo, const QString& texto) {
        const std::optional<QString> error = BuscarTicketsTactil(*busqueda_, modo, texto);
        EXPECT_FALSE(error) << error.value_or(QString()).toStdString();
        QList<int> l;
        for (busqueda_->First(); !busqueda_->Eof(); busqueda_->Next())
            l << busqueda_->FieldByName("Ticket").AsInteger();
        return l;
    }
    TDataSet* busqueda_ = nullptr;
};

TEST_P(BusquedaTactilTest, EncuentraLosTicketsConPrendasPorEntregar) {
    using M = ModoBusquedaTactil;
    // Phone matches use the customer's number, not the ticket's name: ticket 13 is named LUIS but
    // belongs to customer 7, so 600111 finds it. Those results come in name order, which puts 14
    // before 13. Taken as wildcards, "%" and "_" would each return all five pending tickets
    // instead of 11 alone.
    const struct {
        M modo;
        const char* texto;
        QList<int> tickets;
    } casos[] = {
        {M::Numero, "", {10, 11, 13, 14, 15}},  // 12 has every garment delivered
        {M::Numero, " 11 ", {11}},
        {M::Numero, "12", {}},
        {M::Nombre, "gar", {10, 14, 11}},  // by name: ANA GARCIA, García López, MARGARITA
        {M::Nombre, "50%", {11}},
        {M::Nombre, "%", {11}},  // "%" stands for itself
        {M::Nombre, "edgar", {}},
        {M::Movil, "600111", {10, 14, 13, 15}},
        // The on-screen keyboard has no accents: "garcia" finds "García", and "ñ" stays a letter.
        {M::Nombre, "garcia lopez", {14}},
        {M::Nombre, "PENA", {}},
        {M::Nombre, "peña", {15}},
        {M::Movil, "9_0", {11}},  // "_" stands for itself
        {M::Movil, "_", {11}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Encontrados(c.modo, c.texto), c.tickets);
    }
    // Searches again because the last case left the dataset on ticket 11, whose customer has the
    // other phone.
    ASSERT_TRUE(BuscarTicketsTactil(*busqueda_, M::Movil, "600111").has_value() == false);
    EXPECT_EQ(busqueda_->FieldByName("telefono2").AsString(), "600111222");
}

TEST_P(BusquedaTactilTest, UnNumeroQueNoEsNumeroSeRechazaConUnMensaje) {
    for (const char* texto : {"12a", "1,5", "'; DROP TABLE Tickets; --"}) {
        SCOPED_TRACE(texto);
        const std::optional<QString> error =
            BuscarTicketsTactil(*busqueda_, ModoBusquedaTactil::Numero, texto);
        // Must stop the test when there is no message, since the next line reads the optional's
        // value.
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, QString(" «%1» no es un número de albarán ").arg(texto));
    }
    // All six tickets are still there, so the quoted text was never run as SQL.
    EXPECT_EQ(Filas("Tickets"), 6);
}
