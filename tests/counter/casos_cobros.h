/*
 * Drives collections, final tickets and invoices end to end: a test seeds rows with SQL, calls the
 * function under test and then reads back both the stored rows and the state of the data module's
 * tables. Collections go through tbTickets, so the tests put it on the ticket, or leave it
 * inserting or editing, before they call GrabarCobro. The failure tests check two things: that the
 * database keeps nothing of the attempt, and, for collections, that the table is left so that the
 * same work can be done again. The clock, payment types, VAT types and customers set up by the
 * fixture are shared, and many expected values depend on them.
 */
#pragma once
// The cash book, final tickets and invoices over a real data module, the same on both engines;
// included by one test file per engine. "Another station" writes with plain SQL.

#include <QSqlQuery>

#include "app/numeros_parametros.h"
#include "app/reloj.h"
#include "counter/caja.h"
#include "counter/facturacion.h"
#include "counter/filtro_facturas.h"
#include "counter/ticket_final.h"
#include "platform/db/error_bd.h"
#include "platform/db/tabla.h"
#include "platform/db/valores_sql.h"
#include "tests/counter/fallo_grabar_ticket.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/mensajero_guion.h"

// The helpers that seed tickets and lines write straight to the database, so an already open table
// doesn't show their rows until it is refreshed. TicketEnCreacion is the exception for the header:
// it types it into tbTickets and leaves it unposted.
class CobrosTest : public EntornoDatosMotor {
  protected:
    // The base must run first, since it provides Datos and the connection that Sql writes through.
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        // A skip or a fatal failure inside the base only returns from the base's own SetUp;
        // without this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Cobro and TicketEnCreacion take their date from Reloj::Hoy(), while Ticket writes
        // 2024-05-06 as a literal. Fixing the clock to that day keeps both in step and makes the
        // expected dates constant.
        Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Efectivo', 'C')");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (2, 'Tarjeta', 'T')");
        // Type 1 supplies the 21 expected on final tickets and in the proposed rate. The second
        // type is there so that taking the wrong row would show up as 10.
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (2, 'Reducido', 10)");
        Sql("INSERT INTO Clientes (Numero, Nombre, Dni) VALUES (7, 'ANA', '12345678Z')");
        // Customer 8 has no Dni on purpose: the final ticket test needs a customer whose Nif comes
        // out NULL.
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (8, 'LUIS')");
    }

    // Stores a ticket header as given. The total isn't worked out from the lines or the discount,
    // so a test that uses those must pass a total that agrees with them. Passing std::nullopt as
    // the customer stores NULL; the name is 'ANA' whatever the customer.
    void Ticket(int numero, double total, double entregado = 0, std::optional<int> cliente = 7,
                int dto = 0) {
        // arg() writes a double with six significant digits by default, so 12345.67 would be
        // stored as 12345.7. Keep test amounts within that.
        Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, Entregado, Dto, "
                    "Cerrado) VALUES (%1, '2024-05-06', %2, 'ANA', %3, %4, %5, 'N')")
                .arg(numero)
                .arg(cliente ? QString::number(*cliente) : "NULL")
                .arg(total)
                .arg(entregado)
                .arg(dto));
    }
    // The total is stored as passed, even with half cents such as 10.125, which is how the invoice
    // test gets amounts that need rounding. Both %2 marks take the article, so CAM is described as
    // 'Prenda CAM'.
    void Linea(int ticket, const QString& articulo, double cantidad, double precio, double total) {
        Sql(QString("INSERT INTO Lineas (Ticket, Articulo, Descripcion, Color, Cantidad, Precio, "
                    "Total) VALUES (%1, '%2', 'Prenda %2', 'Azul', %3, %4, %5)")
                .arg(ticket)
                .arg(articulo)
                .arg(cantidad)
                .arg(precio)
                .arg(total));
    }
    // The refresh is needed because the ticket was inserted with SQL, behind the open table. A
    // failed ASSERT here only leaves this helper; the calling test goes on.
    void EnTicket(int numero) {
        Datos->tbTickets->Refresh();
        ASSERT_TRUE(Datos->tbTickets->FindKey({numero}));
    }
    // The default condition is true for any row, so without a second argument it counts the whole
    // table.
    int Filas(const QString& tabla, const QString& donde = "1 = 1") {
        return Valor(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde)).toInt();
    }
    // A NULL amount reads as 0 here. Where the difference matters, use Valor(...).isNull()
    // instead.
    double Numero(const QString& sql) { return Valor(sql).toDouble(); }

    // entregadoVisto is what this station believes is already paid, and cobrado is what is added
    // to it. GrabarCobro refuses the collection when the stored amount is no longer the one seen,
    // so the third argument must match the ticket's Entregado unless the refusal is what is being
    // tested.
    CobroTicket Cobro(int ticket, double cobrado, double entregadoVisto = 0) {
        CobroTicket c;
        c.ticket = ticket;
        c.entregadoVisto = entregadoVisto;
        c.fecha = Reloj::Hoy();
        c.concepto = "Cobrado alb. nº " + QString::number(ticket);
        c.fpago = 2;
        c.tarjeta = "4455";
        c.cobrado = cobrado;
        return c;
    }
    // A new ticket as the ticket window types it: its lines stored, its header not yet.
    void TicketEnCreacion(int numero, double total) {
        // The line goes in first and by SQL, so it exists before its header does. On return
        // tbTickets is still in dsInsert with nothing posted.
        Linea(numero, "CAM", 1, total, total);
        TTabla& t = *Datos->tbTickets;
        t.Append();
        t.FieldByName("Ticket").SetAsVariant(numero);
        t.FieldByName("Fecha").SetAsDate(Reloj::Hoy());
        t.FieldByName("Cliente").SetAsVariant(7);
        t.FieldByName("Total").SetAsFloat(total);
    }
    // tipo is the VAT percentage itself, which comes back as PorIva. The order of the tickets
    // matters: the invoice lines follow it.
    Factura UnaFactura(qint64 numero, QList<qint64> tickets) {
        Factura f;
        f.numero = numero;
        f.fecha = QDate(2024, 5, 6);
        f.cliente = 7;
        f.tipo = 21;
        f.tickets = tickets;
        return f;
    }
};

TEST_P(CobrosTest, UnCobroEscribeSuFilaDeCajaYElPagoDelTicketJuntos) {
    Ticket(120, 25, 10);
    EnTicket(120);
    // The 10 seen matches the stored 10, so the collection is accepted and Entregado becomes 10 +
    // 15 = 25. The cash row holds only the 15 collected now.
    GrabarCobro(*Datos, Cobro(120, 15, 10));
    ASSERT_EQ(Filas("Caja"), 1);
    QSqlQuery q(Datos->Alias->Conexion());
    ASSERT_TRUE(
        q.exec("SELECT Fecha, Concepto, Fpago, Cobros, Pagos, NumeroCierre, Cerrado FROM "
               "Caja"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(ValoresSql::DesdeSql(TipoCampo::Fecha, q.value(0)).toDate(), QDate(2024, 5, 6));
    EXPECT_EQ(q.value(1).toString(), "Cobrado alb. nº 120");
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 15);
    EXPECT_TRUE(q.value(4).isNull()) << "a collection pays nothing out";
    EXPECT_TRUE(q.value(5).isNull()) << "no session until its final close";
    EXPECT_EQ(q.value(6).toString(), "N");
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 120"), 25);
    EXPECT_EQ(Valor("SELECT Fpago FROM Tickets WHERE Ticket = 120").toInt(), 2);
    EXPECT_EQ(Valor("SELECT NumTar FROM Tickets WHERE Ticket = 120").toString(), "4455");
    EXPECT_EQ(Datos->tbTickets->State(), dsBrowse);

    // Nothing booked: no cash row, but the ticket keeps the payment type.
    Ticket(121, 30);
    EnTicket(121);
    CobroTicket nada = Cobro(121, 0);
    // Type 1 instead of the helper's 2, so the value checked below can only have come from this
    // call.
    nada.fpago = 1;
    GrabarCobro(*Datos, nada);
    EXPECT_EQ(Filas("Caja"), 1);
    EXPECT_EQ(Valor("SELECT Fpago FROM Tickets WHERE Ticket = 121").toInt(), 1);
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 121"), 0);

    // A concept longer than the 50 characters of the cash book is cut to them, not refused.
    Ticket(122, 30);
    EnTicket(122);
    CobroTicket largo = Cobro(122, 30);
    largo.concepto = QString(60, u'x');
    GrabarCobro(*Datos, largo);
    // The row is found by its amount: the earlier collection in this test was of 15, so 30 picks
    // out just this one.
    EXPECT_EQ(Valor("SELECT Concepto FROM Caja WHERE Cobros = 30").toString(), QString(50, u'x'));
}

TEST_P(CobrosTest, UnCobroQueFallaTrasLaFilaDeCajaNoDejaNada) {
    Ticket(120, 25, 10);
    EnTicket(120);
    // Another station collects 5,00 after this one showed 15,00 pending.
    Sql("UPDATE Tickets SET Entregado = 15 WHERE Ticket = 120");
    try {
        // Seen 10, stored 15: had it gone through, the ticket would show 30 paid out of 25.
        GrabarCobro(*Datos, Cobro(120, 15, 10));
        ADD_FAILURE() << "a collection worked from an old amount must be refused";
    } catch (const EErrorBD& e) {
        // Ties the test to the wording of the message, so that a different database error isn't
        // taken for this refusal.
        EXPECT_TRUE(e.Mensaje().contains("otro puesto")) << e.Mensaje().toStdString();
    }
    EXPECT_EQ(Filas("Caja"), 0) << "the cash row went with the transaction";
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 120"), 15);
    EXPECT_TRUE(Valor("SELECT NumTar FROM Tickets WHERE Ticket = 120").isNull());
    EXPECT_EQ(Datos->tbCaja->State(), dsBrowse);
    EXPECT_EQ(Datos->tbTickets->State(), dsBrowse);
    // The table shows what is stored, and the same collection goes through once redone.
    EXPECT_DOUBLE_EQ(Datos->tbTickets->FieldByName("Entregado").AsFloat(), 15);
    // No EnTicket is needed again: the refused collection left the table on the ticket, already
    // showing 15. With that as the amount seen, 15 + 10 completes the 25.
    GrabarCobro(*Datos, Cobro(120, 10, 15));
    EXPECT_EQ(Filas("Caja"), 1);
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 120"), 25);
}

TEST_P(CobrosTest, ElCobroDeUnTicketNuevoLoGrabaConSuFilaDeCajaONoGrabaNinguno) {
    Datos->GrabarConfig(kPrendasMaximasEntrega, "", 50);
    // The counter is the witness that the ticket's own post ran or was undone: storing this
    // ticket, with one line of quantity 1, takes it from 7 to 8, and a rollback must leave 7.
    Datos->GrabarConfig(kContadorPrendas, "", 7);
    // An already stored ticket beside the new one: if a failed collection dropped the record being
    // typed, the table could fall back to 100, and the checks for 121 would show it.
    Ticket(100, 5, 5);
    Datos->tbTickets->Refresh();
    TicketEnCreacion(121, 6.5);
    TTabla& t = *Datos->tbTickets;

    // Nothing booked: the ticket is only given the payment type and keeps its own post.
    GrabarCobro(*Datos, Cobro(121, 0));
    EXPECT_EQ(t.State(), dsInsert);
    EXPECT_EQ(t.FieldByName("Fpago").AsInteger(), 2);
    // The collection of 0 left its payment type and card in the unposted record. They are cleared
    // because the loop below expects both to be NULL again after each failure.
    t.FieldByName("Fpago").Clear();
    t.FieldByName("NumTar").Clear();
    EXPECT_EQ(Filas("Tickets", "Ticket = 121"), 0);

    // Refused at the write (the user told, and answering either way to dropping the record),
    // or undone after it.
    const struct {
        FalloAlGrabarTicket::Momento momento;
        Boton respuesta;
    } fallos[] = {{FalloAlGrabarTicket::AlEscribir, BotonNo},
                  {FalloAlGrabarTicket::AlEscribir, BotonSi},
                  {FalloAlGrabarTicket::TrasEscribir, BotonNo}};
    for (const auto& f : fallos) {
        SCOPED_TRACE(testing::Message() << f.momento << " " << int(f.respuesta));
        msg_->Limpiar();
        // Only a failure at the write asks the user, so an answer is queued just for that case;
        // the BotonNo of the last case is never used. The check for no pending answers then proves
        // that the question was really asked.
        if (f.momento == FalloAlGrabarTicket::AlEscribir) msg_->Responder(f.respuesta);
        {
            // The failure lasts as long as this object, so the inner block ends it before the
            // checks and before the next collection.
            const FalloAlGrabarTicket fallo(t, f.momento);
            EXPECT_ANY_THROW(GrabarCobro(*Datos, Cobro(121, 6.5)));
        }
        EXPECT_EQ(msg_->RespuestasPendientes(), 0u);
        EXPECT_EQ(Filas("Caja"), 0) << "no money booked against a ticket not stored";
        EXPECT_EQ(Filas("Tickets", "Ticket = 121"), 0);
        EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorPrendas), 7) << "the whole post undone";
        EXPECT_EQ(Datos->tbCaja->State(), dsBrowse);
        // Still being typed, as it was.
        ASSERT_EQ(t.State(), dsInsert);
        EXPECT_EQ(t.FieldByName("Ticket").AsInteger(), 121);
        EXPECT_EQ(t.FieldByName("Cliente").AsInteger(), 7);
        EXPECT_DOUBLE_EQ(t.FieldByName("Total").AsFloat(), 6.5);
        // The amount must return to 0 and not stay at 6.5, since the next collection again says it
        // saw 0 paid.
        EXPECT_DOUBLE_EQ(t.FieldByName("Entregado").AsFloat(), 0);
        EXPECT_TRUE(t.FieldByName("Fpago").IsNull());
        EXPECT_TRUE(t.FieldByName("NumTar").IsNull());
        EXPECT_EQ(Datos->tbLineas->RecordCount(), 1) << "its lines still shown";
    }

    // Collected: the ticket is stored paid, beside its cash row.
    GrabarCobro(*Datos, Cobro(121, 6.5));
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.FieldByName("Ticket").AsInteger(), 121);
    EXPECT_DOUBLE_EQ(Numero("SELECT Cobros FROM Caja"), 6.5);
    EXPECT_EQ(Filas("Caja"), 1);
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 121"), 6.5);
    EXPECT_EQ(Valor("SELECT NumTar FROM Tickets WHERE Ticket = 121").toString(), "4455");
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorPrendas), 8);
}

TEST_P(CobrosTest, ElCobroDeUnTicketEnEdicionGrabaSusCambiosConElCobro) {
    Ticket(120, 25, 10);
    EnTicket(120);
    TTabla& t = *Datos->tbTickets;
    t.Edit();
    t.FieldByName("Nombre").SetAsString("ANA MARIA");
    {
        // Failing after the write means that the cash row and the ticket's changes have both been
        // sent, so only the rollback can remove them.
        const FalloAlGrabarTicket fallo(t, FalloAlGrabarTicket::TrasEscribir);
        EXPECT_THROW(GrabarCobro(*Datos, Cobro(120, 15, 10)), EErrorBD);
    }
    EXPECT_EQ(Filas("Caja"), 0);
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 120"), 10);
    EXPECT_EQ(Valor("SELECT Nombre FROM Tickets WHERE Ticket = 120").toString(), "ANA");
    ASSERT_EQ(t.State(), dsEdit) << "the edit goes on, with what was typed";
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "ANA MARIA");
    // Back to the 10 from before the attempt: keeping 25 in the record would disagree with the 10
    // that the repeated collection says it saw.
    EXPECT_DOUBLE_EQ(t.FieldByName("Entregado").AsFloat(), 10);

    GrabarCobro(*Datos, Cobro(120, 15, 10));
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(Filas("Caja"), 1);
    EXPECT_DOUBLE_EQ(Numero("SELECT Entregado FROM Tickets WHERE Ticket = 120"), 25);
    EXPECT_EQ(Valor("SELECT Nombre FROM Tickets WHERE Ticket = 120").toString(), "ANA MARIA");
}

TEST_P(CobrosTest, ElTicketFinalTomaElPrimerNumeroLibreTrasElParametro38) {
    // The counter says 41 was the last used, but 42 and 43 are already taken, so the next free
    // number is 44. Their ticket numbers, 1042 and 1043, keep them clear of ticket 120, which may
    // have only one final ticket.
    Datos->GrabarConfig(kContadorTicketsFinales, "", 41);
    for (int n : {42, 43})
        Sql(QString("INSERT INTO TicketFinal (Numero, TicketAlbaran, Total) VALUES (%1, %2, 1)")
                .arg(n)
                .arg(n + 1000));
    Ticket(120, 12.10);
    EnTicket(120);
    // Dated a day after the ticket, so the checks can tell the date passed in from the ticket's
    // own.
    EXPECT_EQ(EmitirTicketFinal(*Datos, 120, QDate(2024, 5, 7)), 44);
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorTicketsFinales), 44);
    QSqlQuery q(Datos->Alias->Conexion());
    ASSERT_TRUE(
        q.exec("SELECT TicketAlbaran, Fecha, Cliente, Nombre, Nif, Tipo, Bases, Cuotas, "
               "Total FROM TicketFinal WHERE Numero = 44"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 120);
    EXPECT_EQ(ValoresSql::DesdeSql(TipoCampo::Fecha, q.value(1)).toDate(), QDate(2024, 5, 7));
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_EQ(q.value(3).toString(), "ANA");
    EXPECT_EQ(q.value(4).toString(), "12345678Z");
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 21) << "the first VAT type's rate";
    // The total includes VAT, so the base is worked backwards: 12.10 / 1.21 = 10, and the
    // remaining 2.10 is the tax.
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 10);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 2.10);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 12.10);
    EXPECT_EQ(Valor("SELECT NumTicketFinal FROM Tickets WHERE Ticket = 120").toInt(), 44);
    EXPECT_EQ(Datos->tbTickets->FieldByName("NumTicketFinal").AsInteger(), 44)
        << "the ticket window shows it";
    EXPECT_EQ(Datos->tbTickets->FieldByName("FechaFinal").AsDate(), QDate(2024, 5, 7));

    // A second one: none, and the counter stays.
    EXPECT_FALSE(EmitirTicketFinal(*Datos, 120, QDate(2024, 5, 7)));
    // The rows 42, 43 and 44; the repeated call returned an empty result without throwing.
    EXPECT_EQ(Filas("TicketFinal"), 3);
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorTicketsFinales), 44);

    // A customer without tax number, and a ticket whose customer row is gone: Nif empty.
    Ticket(121, 5, 0, 8);
    // No customer 99 was inserted.
    Ticket(122, 5, 0, 99);
    // Called without moving tbTickets to the ticket: the number passed is enough.
    EXPECT_EQ(EmitirTicketFinal(*Datos, 121, QDate(2024, 5, 7)), 45);
    EXPECT_EQ(EmitirTicketFinal(*Datos, 122, QDate(2024, 5, 7)), 46);
    EXPECT_TRUE(Valor("SELECT Nif FROM TicketFinal WHERE Numero = 45").isNull());
    EXPECT_TRUE(Valor("SELECT Nif FROM TicketFinal WHERE Numero = 46").isNull());
}

TEST_P(CobrosTest, UnSegundoTicketFinalDelMismoAlbaranSeRechazaSinEscribirNada) {
    Datos->GrabarConfig(kContadorTicketsFinales, "", 10);
    Ticket(120, 12.10);
    // A final ticket stored for the ticket without the ticket knowing it (written elsewhere).
    Sql("INSERT INTO TicketFinal (Numero, TicketAlbaran, Total) VALUES (5, 120, 12.10)");
    EnTicket(120);
    // The ticket's own NumTicketFinal is empty, so it doesn't look issued and the call gets as far
    // as drawing a number. The stored row has number 5, well away from 11, so it is the repeated
    // ticket that stops it, not a repeated number.
    EXPECT_THROW(EmitirTicketFinal(*Datos, 120, QDate(2024, 5, 7)), EErrorBD);
    EXPECT_EQ(Filas("TicketFinal", "TicketAlbaran = 120"), 1);
    EXPECT_TRUE(Valor("SELECT NumTicketFinal FROM Tickets WHERE Ticket = 120").isNull());
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorTicketsFinales), 10)
        << "the number drawn went back with the transaction";
    EXPECT_EQ(Datos->tbTFinal->State(), dsBrowse);

    // A stored rate outside 0-100 would divide by zero or give a negative base.
    Sql("UPDATE Tipiva SET Porcentaje = -100 WHERE Tipo = 1");
    Ticket(121, 10);
    EXPECT_THROW(EmitirTicketFinal(*Datos, 121, QDate(2024, 5, 7)), EErrorBD);
    // Still only the row inserted by hand at the start.
    EXPECT_EQ(Filas("TicketFinal"), 1);
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorTicketsFinales), 10);
}

TEST_P(CobrosTest, UnaFacturaDeDosTicketsConDescuentoCuadraAlCentimo) {
    Ticket(120, 13.96, 0, 7, 10);
    // 10.125 and 5.375 are exact in binary, so they are true half cents. Rounded line by line they
    // give 10.13 + 5.38 = 15.51; the 10% discount is 1.551, so 1.55, which leaves the 13.96 stored
    // as the ticket's total.
    Linea(120, "CAM", 1, 10.125, 10.125);
    Linea(120, "PAN", 1, 5.375, 5.375);
    Ticket(121, 4.75);
    Linea(121, "BLU", 1, 4.75, 4.75);
    // The tickets are passed in the reverse of their numbers, so sorting them by number would be
    // noticed in the lines below.
    EXPECT_EQ(GrabarFactura(*Datos->Alias, UnaFactura(30, {121, 120})), ResultadoFactura::Hecha);

    QSqlQuery q(Datos->Alias->Conexion());
    ASSERT_TRUE(
        q.exec("SELECT Cliente, Total, PorIva, Base, CuotaIva FROM Facturas WHERE Factura = 30"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 18.71);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 21);
    // 13.96 + 4.75 = 18.71, and 18.71 / 1.21 = 15.4628, so the base is 15.46. The tax is 3.25, and
    // the two add up exactly to the total.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 15.46);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 3.25);
    // A tolerance is used because the sum adds binary fractions, which may miss 18.71 in the last
    // digits.
    EXPECT_NEAR(Numero("SELECT SUM(Total) FROM lineas_factura WHERE Factura = 30"), 18.71, 1e-9)
        << "the lines add up to the invoice";

    QStringList lineas;
    ASSERT_TRUE(
        q.exec("SELECT Descripcion, Observaciones, Cantidad, Total, FechaFactura FROM "
               "lineas_factura WHERE Factura = 30 ORDER BY Id"));
    while (q.next()) {
        // NULL becomes an empty text and not 0, so a heading row reads "Nota nº 121|||". A
        // ticket's discount is a row of quantity -1 with a negative total, naming its ticket;
        // ticket 121 has no discount and gets no such row.
        lineas << QString("%1|%2|%3|%4")
                      .arg(q.value(0).toString(), q.value(1).toString(),
                           q.value(2).isNull() ? "" : QString::number(q.value(2).toDouble()),
                           q.value(3).isNull() ? "" : QString::number(q.value(3).toDouble()));
        EXPECT_EQ(ValoresSql::DesdeSql(TipoCampo::Fecha, q.value(4)).toDate(), QDate(2024, 5, 6));
    }
    // The tickets in the order they were chosen.
    EXPECT_EQ(lineas, QStringList({"Nota nº 121|||", "Prenda BLU||1|4.75", "Nota nº 120|||",
                                   "Prenda CAM||1|10.13", "Prenda PAN||1|5.38",
                                   "Descuento 10%|Nota nº 120|-1|-1.55"}));
    EXPECT_EQ(Filas("Tickets", "Factura = 30"), 2);
}

TEST_P(CobrosTest, UnaFacturaQueFallaTrasMarcarElPrimerTicketNoDejaNada) {
    Ticket(120, 10);
    Linea(120, "CAM", 1, 10, 10);
    Ticket(121, 5);
    Linea(121, "PAN", 1, 5, 5);
    // The second ticket is invoiced on another station after this one listed it.
    Sql("UPDATE Tickets SET Factura = 29 WHERE Ticket = 121");
    try {
        // Ticket 120 goes first so that it has already been marked when 121 stops the invoice; the
        // other way round, there would be no mark to undo.
        GrabarFactura(*Datos->Alias, UnaFactura(30, {120, 121}));
        ADD_FAILURE() << "a ticket invoiced elsewhere must stop the invoice";
    } catch (const EErrorBD& e) {
        EXPECT_TRUE(e.Mensaje().contains("121")) << e.Mensaje().toStdString();
    }
    EXPECT_EQ(Filas("Facturas"), 0);
    EXPECT_EQ(Filas("lineas_factura"), 0);
    EXPECT_TRUE(Valor("SELECT Factura FROM Tickets WHERE Ticket = 120").isNull())
        << "the first ticket is not left marked";
    EXPECT_EQ(Valor("SELECT Factura FROM Tickets WHERE Ticket = 121").toInt(), 29);

    // A number already stored writes nothing at all.
    Sql("INSERT INTO Facturas (Factura, Fecha, Total) VALUES (31, '2024-05-01', 1)");
    // A repeated number is reported through the result, not by an exception. Ticket 120 is still
    // free at this point, so the number alone is the reason.
    EXPECT_EQ(GrabarFactura(*Datos->Alias, UnaFactura(31, {120})), ResultadoFactura::Duplicada);
    EXPECT_EQ(Filas("Facturas"), 1);
    EXPECT_EQ(Filas("lineas_factura"), 0);
    EXPECT_TRUE(Valor("SELECT Factura FROM Tickets WHERE Ticket = 120").isNull());
}

TEST_P(CobrosTest, LaPropuestaDeFacturaSigueALaUltima) {
    // With no invoices stored, numbering starts at 1 and the date is the day passed in.
    PropuestaFactura p = ProponerFactura(*Datos->Alias, QDate(2024, 5, 6));
    EXPECT_EQ(p.numero, 1);
    EXPECT_EQ(p.fecha, QDate(2024, 5, 6));
    Sql("INSERT INTO Facturas (Factura, Fecha) VALUES (9, '2024-06-30')");
    Sql("INSERT INTO Facturas (Factura, Fecha) VALUES (4, '2024-12-30')");
    p = ProponerFactura(*Datos->Alias, QDate(2024, 5, 6));
    // The last invoice is the one with the highest number, 9, not the latest date, which belongs
    // to number 4. The proposed date is the later of that invoice's date and today, so 30/12 must
    // not appear.
    EXPECT_EQ(p.numero, 10);
    EXPECT_EQ(p.fecha, QDate(2024, 6, 30)) << "the last invoice is later than today";
    EXPECT_EQ(ProponerFactura(*Datos->Alias, QDate(2024, 7, 1)).fecha, QDate(2024, 7, 1));
    // 21 comes from VAT type 1 here, but is also the fallback once the table is empty; the final
    // 10 shows that a stored rate is really read.
    EXPECT_EQ(TipoIvaPropuesto(*Datos->Alias), "21");
    Sql("DELETE FROM Tipiva");
    EXPECT_EQ(TipoIvaPropuesto(*Datos->Alias), "21");
    Sql("INSERT INTO Tipiva (Tipo, Porcentaje) VALUES (1, 10)");
    EXPECT_EQ(TipoIvaPropuesto(*Datos->Alias), "10");
}

TEST_P(CobrosTest, LosRangosDeFechasComparanFechasAunqueCrucenElAno) {
    for (const auto& [factura, fecha, cliente] : {std::tuple{1, "2023-03-01", 7},
                                                  {2, "2023-12-30", 7},
                                                  {3, "2024-01-02", 8},
                                                  {4, "2024-01-15", 7},
                                                  {5, "2024-12-31", 8}}) {
        // Each invoice totals 121, so the expected sum of any selection is 121 times its number of
        // rows.
        Sql(QString("INSERT INTO Facturas (Factura, Fecha, Cliente, Base, CuotaIva, Total) VALUES "
                    "(%1, '%2', %3, 100, 21, 121)")
                .arg(factura)
                .arg(fecha)
                .arg(cliente));
    }
    // The six texts are three from-to pairs: invoice number, date and customer; an empty one
    // leaves that end open. The same range is applied twice, as a table filter and in
    // SumarFacturas, and the two must agree, or a list and its totals would describe different
    // invoices.
    const auto facturas = [&](const std::array<QString, kCamposRangoFactura>& textos) {
        const LecturaRangoFacturas l = LeerRangoFacturas(textos);
        EXPECT_TRUE(l.error.isEmpty());
        TTabla t(Datos->Alias);
        t.SetTableName("Facturas.db");
        t.SetCondicionesFiltro(CondicionesFacturas(l.rango));
        t.SetFiltered(true);
        t.Open();
        QList<int> n;
        for (t.First(); !t.Eof(); t.Next()) n << t.FieldByName("Factura").AsInteger();
        const TotalesFacturas s = SumarFacturas(*Datos->Alias, l.rango);
        EXPECT_EQ(s.facturas, n.size());
        EXPECT_DOUBLE_EQ(s.total, 121.0 * n.size());
        return n;
    };
    // Compared as text, "05/01/2024" comes before "28/12/2023" and the range would be empty;
    // compared as dates it holds invoices 2 and 3.
    EXPECT_EQ(facturas({"", "", "28/12/2023", "05/01/2024", "", ""}), QList<int>({2, 3}));
    EXPECT_EQ(facturas({"", "", "01/01/2024", "", "", ""}), QList<int>({3, 4, 5}));
    EXPECT_EQ(facturas({"", "", "", "", "", ""}), QList<int>({1, 2, 3, 4, 5}));
    // The pairs are combined: numbers 2 to 4 include invoice 3, but that belongs to customer 8 and
    // drops out.
    EXPECT_EQ(facturas({"2", "4", "", "", "7", "7"}), QList<int>({2, 4}));
    EXPECT_EQ(facturas({"", "", "", "", "8", ""}), QList<int>({3, 5}));
    // The range is built directly with only a starting date, later than any invoice: a sum over no
    // rows must still give a count of 0.
    EXPECT_EQ(
        SumarFacturas(*Datos->Alias, RangoFacturas{{}, {}, QDate(2030, 1, 1), {}, {}, {}}).facturas,
        0);
}
