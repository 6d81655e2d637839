/*
 * Runs the counter's ticket and line rules against a real data module and checks both the datasets
 * in memory and the rows they leave in the database. A test sets parameters, opens a ticket with
 * NuevoTicket, enters garments with Prenda and closes the ticket with GuardarTicket. The rules act
 * on column exits, field changes, posts and deletes, and write to counters kept in the
 * configuration, the sellers and the customers. Expected values are mostly read back with plain
 * SQL, so filters and cursor positions in the shared tables cannot hide a wrong row. Garments go
 * in before the ticket itself is posted, because several rules apply just while the ticket is new.
 */
#pragma once
// The ticket and line rules over a real data module, the same on both engines; included by one
// test file per engine. Garments are entered as the ticket window's line grid enters them:
// the reference typed, the Articulo column left, the quantity typed, the Cantidad column left.

#include <QSet>

#include <algorithm>

#include "app/estado.h"
#include "app/reloj.h"
#include "counter/cableado_mostrador.h"
#include "app/numeros_parametros.h"
#include "counter/reglas_lineas.h"
#include "counter/reglas_tickets.h"
#include "counter/resguardo.h"
#include "platform/db/abortar.h"
#include "platform/db/error_conversion.h"
#include "tests/counter/otra_estacion.h"
#include "tests/support/entorno_datos.h"

using Paso = TReglasLineas::Paso;

// Fixture shared by all the tests below. The base class supplies the data module Datos, the
// message double msg_ and the SQL helpers; this class adds a small stock of articles, one customer
// and one seller, plus helpers that drive the rules as the grid does.
class MostradorTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here; otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The clock is fixed because new tickets take their date and time from it, and one test
        // expects exactly 10:30 and 2024-05-06.
        Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        Articulo("CAM", "Camisa", 2.5, "CAMISAS");
        Articulo("BLU", "Blusa", 3, "CAMISAS");
        Articulo("PAN", "Pantalón", 4.75, "PANTALON");
        // The carpet is the odd one out on purpose: it has no family, for the shared tag test, and
        // a 10% VIP discount, for the amounts test.
        Articulo("ALF", "Alfombra", 12, "", 10);
        Cliente(1);
        Vendedor(1, "B", 40);
    }

    // Writes the article straight to the table. An empty family is stored as NULL, not as an empty
    // text, and the store is fixed at 2, the value a line is later expected to copy.
    void Articulo(const QString& ref, const QString& nombre, double precio,
                  const QString& familia = {}, double dtoVip = 0) {
        Sql(QString("INSERT INTO Articulos (Referencia, Articulo, Precio, Familia, DESCUENTO, "
                    "Almacen) VALUES ('%1', '%2', %3, %4, %5, 2)")
                .arg(ref, nombre)
                .arg(precio)
                .arg(familia.isEmpty() ? "NULL" : "'" + familia + "'")
                .arg(dtoVip));
    }
    // The two counters are the customer's promotion state: paid garments counted so far and free
    // garments already taken in the current round. Both start at 0 unless a test needs a round
    // under way.
    void Cliente(int numero, bool vip = false, int prendas = 0, int gratuitas = 0) {
        Sql(QString("INSERT INTO Clientes (Numero, Nombre, VIP, PromocionPrendas, Gratuitas) "
                    "VALUES (%1, 'Cliente %1', %2, %3, %4)")
                .arg(numero)
                .arg(vip ? "TRUE" : "FALSE")
                .arg(prendas)
                .arg(gratuitas));
    }
    // The numero given is the last tag number this seller has used, so a seller created with 40
    // gives 41 to the next ticket when tags are numbered per seller.
    void Vendedor(int tipo, const QString& serie, int numero) {
        Sql(QString("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (%1, 'V%1', "
                    "'%2', %3)")
                .arg(tipo)
                .arg(serie)
                .arg(numero));
    }
    // A parameter has a text half and a number half, and each overload writes both, clearing the
    // one it is not given. Integer arguments, a literal 0 included, choose the double overload,
    // since a standard conversion ranks above building a QString.
    void Parametro(int cod, const QString& literal) { Datos->GrabarConfig(cod, literal, 0); }
    void Parametro(int cod, double numero) { Datos->GrabarConfig(cod, "", numero); }
    // Turns the promotion on: after porCada counted garments the customer is offered regalo free
    // ones. Promocion(1, 3) therefore offers the fourth garment.
    void Promocion(int regalo, int porCada) {
        Parametro(kPromocion, "S");
        Parametro(kPrendasRegalo, regalo);
        Parametro(kPrendasPorRegalo, porCada);
    }

    // A new ticket, appended and not yet stored, as the ticket window leaves it for its lines.
    void NuevoTicket(int numero, std::optional<int> cliente = 1, int vendedor = 1,
                     TDatos* d = nullptr) {
        // The optional module lets the same helper open a ticket at a second station; without it
        // the fixture's own Datos is used. Passing no customer leaves the Cliente field unset.
        TTabla& t = *(d ? d : Datos)->tbTickets;
        t.Append();
        t.FieldByName("Ticket").SetAsInteger(numero);
        if (cliente) t.FieldByName("Cliente").SetAsInteger(*cliente);
        t.FieldByName("Vendedor").SetAsInteger(vendedor);
        t.FieldByName("Serie").SetAsString("A");
        t.FieldByName("Fecha").SetAsDate(Reloj::Hoy());
    }
    // The ticket being created is stored, its empty last line dropped.
    void GuardarTicket() {
        Datos->tbLineas->Cancel();
        Datos->tbTickets->Post();
    }
    // Moves to a stored ticket. The open line is dropped and any ticket edit settled before the
    // search, so that moving the cursor does not carry half-entered data along. The ASSERT leaves
    // just this helper, so a caller carries on after a failed search.
    void IrATicket(int numero) {
        Datos->tbLineas->Cancel();
        Datos->tbTickets->CheckBrowseMode();
        ASSERT_TRUE(Datos->tbTickets->FindKey({numero}));
    }

    // One garment line through the grid: what the grid was told after the last column.
    Paso Prenda(const QString& ref, double cantidad = 1, const QString& tipo = {},
                TDatos* d = nullptr) {
        TDatos& m = d ? *d : *Datos;
        TTabla& l = *m.tbLineas;
        // A stored garment normally leaves a fresh line already in insert, which is reused here. A
        // line is appended only when the grid is browsing, as at the start of a ticket or after a
        // Cancel.
        if (l.State() == dsBrowse) l.Append();
        l.FieldByName("Articulo").SetAsString(ref);
        const Paso p = ReglasLineas(m).SalirDeColumna("Articulo");
        // Any other step means that the entry ended at the article column: the reference was not
        // found, or an accepted promotion already posted the garment. Typing a quantity then would
        // touch the wrong line.
        if (p != Paso::IrAColor) return p;
        // The type has to be set before the quantity column is left, because it decides whether
        // the quantity is split into single garments.
        if (!tipo.isEmpty()) l.FieldByName("Tipo").SetAsString(tipo);
        l.FieldByName("Cantidad").SetAsFloat(cantidad);
        return ReglasLineas(m).SalirDeColumna("Cantidad");
    }

    // Reads one column of the ticket's lines by SQL, so only posted lines appear and the empty
    // line waiting in the grid does not. EXPECT is used because ASSERT cannot be used in a
    // function that returns a value.
    QList<QVariant> Columna(const QString& columna, int ticket) {
        QList<QVariant> l;
        QSqlQuery q(Datos->Alias->Conexion());
        EXPECT_TRUE(q.exec(QString("SELECT %1 FROM Lineas WHERE Ticket = %2 ORDER BY Linea")
                               .arg(columna)
                               .arg(ticket)));
        while (q.next()) l << q.value(0);
        return l;
    }
    // The ticket's tags as shown ("1234,0"), in the order of its lines.
    QStringList Resguardos(int ticket) {
        QStringList l;
        for (const QVariant& v : Columna("Resguardo", ticket))
            l << ValoresCampo::FormatearNumero(v.toDouble(), "0.0");
        return l;
    }
    QList<double> Numeros(const QString& columna, int ticket) {
        QList<double> l;
        for (const QVariant& v : Columna(columna, ticket)) l << v.toDouble();
        return l;
    }
    // Reads the customer's counter from the table by number, whatever filter or position
    // tbClientes has.
    int Contador(const QString& columna, int cliente) {
        return Valor(QString("SELECT %1 FROM Clientes WHERE Numero = %2").arg(columna).arg(cliente))
            .toInt();
    }
    // The total as stored, which can differ from the Total field of a ticket still being edited.
    double TotalGuardado(int ticket) {
        return Valor(QString("SELECT Total FROM Tickets WHERE Ticket = %1").arg(ticket)).toDouble();
    }

    // Gives the caller ownership of a second data module with its own rules wired in. The leading
    // :: is needed because this member hides the free function of the same name.
    std::unique_ptr<TDatos> OtraEstacionConReglas() { return ::OtraEstacionConReglas(*Datos); }
};

// A tag is a number and an index from 0 to 4, so the sixth garment draws a new number: 1234,0 to
// 1234,4 and then 1235,0. Parameter 25 chooses the counter, with "S" the shared parameter 27 and
// with "N" the seller's own NUMERO, and the counter not in use must stay as it was.
TEST_P(MostradorTest, LosResguardosDeUnTicketSiguenSuPropioContador) {
    struct Caso {
        const char* nombre;
        const char* agrupar;  // parameter 25
        int prendas;
        // Deleting the only line must not free its tag: the next garment gets index 1, not 0
        // again, and no new number is drawn. The position in the number therefore cannot be worked
        // out from the remaining lines alone.
        bool borrarLaPrimera;  // the first (and only) line deleted before the rest
        QStringList resguardos;
        double parametro27, numeroVendedor;
    } casos[] = {
        {"serie comun",
         "S",
         6,
         false,
         {"1234,0", "1234,1", "1234,2", "1234,3", "1234,4", "1235,0"},
         1235,
         40},
        {"serie del vendedor",
         "N",
         6,
         false,
         {"41,0", "41,1", "41,2", "41,3", "41,4", "42,0"},
         1233,
         42},
        {"la unica linea borrada", "S", 2, true, {"1234,1"}, 1234, 40},
        {"la unica linea borrada, serie del vendedor", "N", 2, true, {"41,1"}, 1233, 41},
    };
    int ticket = 100;
    for (const Caso& c : casos) {
        Parametro(kAgruparResguardoSerie, c.agrupar);
        // Both counters go back to their starting values for each case, so the expected numbers do
        // not depend on the order of the cases.
        Parametro(kNumeroResguardo, 1233);
        Sql("UPDATE Vendedores SET NUMERO = 40 WHERE Tipo = 1");
        NuevoTicket(++ticket);
        for (int i = 0; i < c.prendas; ++i) {
            ASSERT_EQ(Prenda("CAM"), Paso::IrAArticuloNueva) << c.nombre;
            if (i == 0 && c.borrarLaPrimera) {
                // The waiting empty line is cancelled first, so that First and Delete act on the
                // garment just stored. The next Prenda then finds the grid browsing and appends
                // its own line.
                Datos->tbLineas->Cancel();
                Datos->tbLineas->First();
                Datos->tbLineas->Delete();
            }
        }
        EXPECT_EQ(Resguardos(ticket), c.resguardos) << c.nombre;
        EXPECT_EQ(Datos->LeerConfigNumero(kNumeroResguardo), c.parametro27) << c.nombre;
        EXPECT_EQ(Valor("SELECT NUMERO FROM Vendedores WHERE Tipo = 1").toDouble(),
                  c.numeroVendedor)
            << c.nombre;
        EXPECT_EQ(Columna("Serie", ticket).value(0).toString(), "A") << "the ticket's series";
        GuardarTicket();
    }
}

// A reopened ticket fills up its own number before drawing another. Ticket 1 holds 99999,0 to
// 99999,2 and ticket 2 takes 100000, so three more lines on ticket 1 get 99999,3 and 99999,4 and
// then 100001,0. The start at 99998 also carries the counter from five digits to six.
TEST_P(MostradorTest, UnTicketVueltoAAbrirContinuaSuNumeroAunqueOtroHayaSacadoElSiguiente) {
    Parametro(kNumeroResguardo, 99998);
    NuevoTicket(1);
    for (int i = 0; i < 3; ++i) Prenda("CAM");
    GuardarTicket();
    NuevoTicket(2);
    Prenda("CAM");
    GuardarTicket();

    // Lines added to it by any window.
    IrATicket(1);
    TTabla& l = *Datos->tbLineas;
    for (int i = 0; i < 3; ++i) {
        l.Append();
        l.FieldByName("Articulo").SetAsString("CAM");
        l.Post();
    }
    EXPECT_EQ(Resguardos(1),
              QStringList({"99999,0", "99999,1", "99999,2", "99999,3", "99999,4", "100001,0"}));
    EXPECT_EQ(Resguardos(2), QStringList({"100000,0"}));
    // The tag is stored as one floating point number with the index as its decimal. Taking it
    // apart must give the exact pair back, where careless truncation could turn 99999.3 into index
    // 2.
    for (int d = 0; d <= 4; ++d) {
        const Resguardo r = Resguardo::De(Numeros("Resguardo", 1)[d]);
        EXPECT_EQ(r.numero, 99999);
        EXPECT_EQ(r.indice, d);
    }
}

// Two open tickets at two stations draw from the same counter in turn. Each keeps its own number
// for five garments, 1 and 2, and the sixth round draws 3 and 4, so the 14 tags are all different
// and the counter ends at 4.
TEST_P(MostradorTest, DosEstacionesIntercalandoPrendasNoRepitenResguardo) {
    auto otra = OtraEstacionConReglas();
    NuevoTicket(1);
    NuevoTicket(2, 1, 1, otra.get());
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(Prenda("CAM"), Paso::IrAArticuloNueva);
        ASSERT_EQ(Prenda("PAN", 1, {}, otra.get()), Paso::IrAArticuloNueva);
    }
    const QStringList a = Resguardos(1), b = Resguardos(2);
    ASSERT_EQ(a.size(), 7);
    ASSERT_EQ(b.size(), 7);
    QSet<QString> todos(a.begin(), a.end());
    todos.unite(QSet<QString>(b.begin(), b.end()));
    EXPECT_EQ(todos.size(), 14) << a.join(' ').toStdString() << " / " << b.join(' ').toStdString();
    EXPECT_EQ(a, QStringList({"1,0", "1,1", "1,2", "1,3", "1,4", "3,0", "3,1"}));
    EXPECT_EQ(b, QStringList({"2,0", "2,1", "2,2", "2,3", "2,4", "4,0", "4,1"}));
    EXPECT_EQ(Datos->LeerConfigNumero(kNumeroResguardo), 4);
}

// With parameter 37 on, a garment repeats the previous tag when its family equals that of the line
// just before it. Only neighbours are compared, and repeated tags do not use up an index, so seven
// garments here need six tags.
TEST_P(MostradorTest, ConElParametro37LasPrendasSeguidasDeUnaFamiliaCompartenResguardo) {
    Parametro(kMismoProductoMismoResguardo, "S");
    Parametro(kNumeroResguardo, 1233);
    NuevoTicket(1);
    for (const char* ref : {"CAM", "BLU", "PAN", "CAM", "ALF", "ALF", "PAN"}) Prenda(ref);
    // CAM and BLU are shirts; going back to the shirts after the trousers draws a new tag; the
    // carpet has no family and so shares with nothing.
    EXPECT_EQ(Resguardos(1), QStringList({"1234,0", "1234,0", "1234,1", "1234,2", "1234,3",
                                          "1234,4", "1235,0"}));
    GuardarTicket();
    NuevoTicket(2);
    // A quantity of 2 is split into two lines, which share one tag, and the third garment joins
    // them as the same family in a row.
    Prenda("PAN", 2);
    Prenda("PAN");
    EXPECT_EQ(Resguardos(2), QStringList({"1236,0", "1236,0", "1236,0"}))
        << "a new ticket does not take the last ticket's trousers tag, and its split garments "
           "share theirs";
}

// A line without a type is stored as single garments: the fraction is dropped, so 3.7 gives three
// lines, and zero or a negative quantity gives one. Types "M" and "A" keep the quantity typed on a
// single line. A quantity of 11 in either direction asks for confirmation first, and answering no
// leaves one line with quantity 1 and sends the user back to the quantity.
TEST_P(MostradorTest, LaCantidadDeUnaLineaSinTipoSeDivideEnPrendasSueltas) {
    // The quota of 100 is well above the 24 garments entered in the cases, so lines are counted
    // but no promotion question mixes with the quantity question.
    Promocion(1, 100);
    struct Caso {
        const char* nombre;
        const char* tipo;
        double cantidad;
        Boton respuesta;  // to the question, when there is one
        bool pregunta;
        Paso paso;
        QList<double> cantidades;
    } casos[] = {
        {"tres", "", 3, BotonNinguno, false, Paso::IrAArticuloNueva, {1, 1, 1}},
        {"tres con siete", "", 3.7, BotonNinguno, false, Paso::IrAArticuloNueva, {1, 1, 1}},
        {"metros", "M", 2.5, BotonNinguno, false, Paso::IrAArticuloNueva, {2.5}},
        {"once, si", "", 11, BotonSi, true, Paso::IrAArticuloNueva, QList<double>(11, 1)},
        {"once, no", "", 11, BotonNo, true, Paso::IrACantidad, {1}},
        {"menos tres", "", -3, BotonNinguno, false, Paso::IrAArticuloNueva, {1}},
        {"menos once", "", -11, BotonNo, true, Paso::IrACantidad, {1}},
        {"cero", "", 0, BotonNinguno, false, Paso::IrAArticuloNueva, {1}},
        {"anulacion", "A", -3, BotonNinguno, false, Paso::IrAArticuloNueva, {-3}},
        {"una", "", 1, BotonNinguno, false, Paso::IrAArticuloNueva, {1}},
    };
    int ticket = 0;
    for (const Caso& c : casos) {
        msg_->Limpiar();
        if (c.pregunta) msg_->Responder(c.respuesta);
        const int antes = Contador("PromocionPrendas", 1);
        NuevoTicket(++ticket);
        EXPECT_EQ(Prenda("CAM", c.cantidad, c.tipo), c.paso) << c.nombre;
        EXPECT_EQ(msg_->Cuantos(), c.pregunta ? 1 : 0) << c.nombre;
        EXPECT_EQ(Numeros("Cantidad", ticket), c.cantidades) << c.nombre;
        QList<double> totales;
        for (double q : c.cantidades) totales << q * 2.5;
        EXPECT_EQ(Numeros("Total", ticket), totales) << c.nombre;
        const QStringList r = Resguardos(ticket);
        EXPECT_EQ(QSet<QString>(r.begin(), r.end()).size(), r.size()) << c.nombre;
        // The count goes by lines, not by quantity: 2.5 metres add one, and so does the cancelled
        // line of -3.
        EXPECT_EQ(Contador("PromocionPrendas", 1) - antes, int(c.cantidades.size()))
            << c.nombre << ": every garment is counted";
        EXPECT_FALSE(Estado.GrabandoLinea);
        if (c.paso == Paso::IrACantidad) {
            EXPECT_EQ(Datos->tbLineas->State(), dsBrowse) << "the line stays current";
            EXPECT_EQ(Datos->tbLineas->FieldByName("Cantidad").AsFloat(), 1);
        }
        GuardarTicket();
    }
    msg_->Limpiar();
    // The wording and the default button are checked apart. The quantity is shown with a decimal
    // comma, and No is the default, so a hasty Enter does not create a dozen garments.
    msg_->ResponderNo();
    NuevoTicket(100);
    Prenda("CAM", 12.5);
    ASSERT_EQ(msg_->Cuantos(), 1);
    const Mensaje& m = msg_->Mostrados().first();
    EXPECT_EQ(m.texto, " Confirme que la cantidad es de 12,5");
    EXPECT_EQ(m.titulo, "¡ ADVERTENCIA !");
    EXPECT_EQ(m.tipo, TipoMensaje::Pregunta);
    EXPECT_EQ(m.defecto, BotonNo);
}

// The offer looks at the garments counted before the current one, so with a quota of 3 the first
// three pass without a question and the fourth is offered. An accepted garment is stored at price
// 0 and adds to Gratuitas; a declined one is paid and adds to PromocionPrendas.
TEST_P(MostradorTest, LaPromocionSeOfreceAlLlegarAlCupoYCierraSuRonda) {
    Promocion(1, 3);
    NuevoTicket(1);
    for (int i = 0; i < 3; ++i) Prenda("CAM");
    EXPECT_EQ(msg_->Cuantos(), 0);
    EXPECT_EQ(Contador("PromocionPrendas", 1), 3);

    msg_->ResponderSi();
    EXPECT_EQ(Prenda("PAN"), Paso::IrAArticuloNueva) << "the free garment is posted at once";
    EXPECT_EQ(msg_->UltimoTexto(),
              " Prenda en promoción \n ¿ Desea realizar la promoción en esta prenda ? ");
    EXPECT_EQ(Numeros("Precio", 1).last(), 0);
    EXPECT_EQ(Numeros("Total", 1).last(), 0);
    EXPECT_EQ(Datos->tbLineas->State(), dsInsert) << "a new line waits for the next garment";
    EXPECT_EQ(Contador("PromocionPrendas", 1), 0);
    EXPECT_EQ(Contador("Gratuitas", 1), 0);

    msg_->Limpiar();
    for (int i = 0; i < 3; ++i) Prenda("CAM");
    msg_->ResponderNo();
    EXPECT_EQ(Prenda("PAN"), Paso::IrAArticuloNueva);
    EXPECT_EQ(msg_->Cuantos(), 1);
    EXPECT_EQ(Numeros("Precio", 1).last(), 4.75) << "declined, the garment is paid";
    // Declining does not close the round, so the count goes from 3 to 4 and the next garment is
    // offered again.
    EXPECT_EQ(Contador("PromocionPrendas", 1), 4);

    // Two free garments per round: the offer stays open for the second one.
    Parametro(kPrendasRegalo, 2);
    msg_->ResponderSi();
    Prenda("CAM");
    EXPECT_EQ(Contador("PromocionPrendas", 1), 4);
    EXPECT_EQ(Contador("Gratuitas", 1), 1);
    msg_->ResponderSi();
    Prenda("CAM");
    // Closing the round takes one quota off instead of clearing the count: 4 - 3 leaves 1 towards
    // the next round, while Gratuitas goes back to 0.
    EXPECT_EQ(Contador("PromocionPrendas", 1), 1);
    EXPECT_EQ(Contador("Gratuitas", 1), 0);
}

// Deleting a line undoes its count: a free line takes one off Gratuitas and a paid one takes one
// off PromocionPrendas. Five free garments per round keep the round open throughout, so closing it
// does not disturb the numbers.
TEST_P(MostradorTest, BorrarLineasLasSacaDeLaPromocion) {
    Promocion(5, 3);
    // The customer starts at the quota of 3, so the very first garment is offered.
    Cliente(7, false, 3, 0);
    NuevoTicket(1, 7);
    msg_->ResponderSi();
    Prenda("CAM");  // free
    EXPECT_EQ(Contador("Gratuitas", 7), 1);
    TTabla& l = *Datos->tbLineas;
    l.Append();
    l.FieldByName("Articulo").SetAsString("CAM");
    l.FieldByName("Cantidad").SetAsFloat(0);
    l.Post();  // price 0, quantity 0: not counted
    EXPECT_EQ(Contador("Gratuitas", 7), 1);
    EXPECT_EQ(Contador("PromocionPrendas", 7), 3);

    struct Borrado {
        int linea;
        // Both lines have no price and are deleted as free ones, the second first, so Gratuitas
        // goes from 1 to 0 and then to -1. Unlike PromocionPrendas, it is not held at 0.
        int prendas, gratuitas;
    } borrados[] = {{1, 3, 0}, {0, 3, -1}};
    for (const Borrado& b : borrados) {
        l.First();
        l.MoveBy(b.linea);
        l.Delete();
        EXPECT_EQ(Contador("PromocionPrendas", 7), b.prendas);
        EXPECT_EQ(Contador("Gratuitas", 7), b.gratuitas) << "a free line gives its garment back";
    }
    Prenda("PAN");
    Prenda("PAN");
    // These two are paid, which takes the count from 3 to 5 and gives the deletions below
    // something to take off.
    EXPECT_EQ(Contador("PromocionPrendas", 7), 5);
    l.Cancel();
    l.First();
    l.Delete();
    EXPECT_EQ(Contador("PromocionPrendas", 7), 4) << "a paid line takes one off";
    Sql("UPDATE Clientes SET PromocionPrendas = 0 WHERE Numero = 7");
    l.Delete();
    EXPECT_EQ(Contador("PromocionPrendas", 7), 0) << "but not below 0";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Lineas").toInt(), 0);
}

// The counters must be found by the ticket's customer number and not through the shared customers
// table, which here stands on customer 2 and is filtered to it. Customer 2 keeping its 5 shows
// that the wrong row was not touched.
TEST_P(MostradorTest, LaPromocionCuentaSobreElClienteDelTicketPorSuNumero) {
    Promocion(1, 0);  // every garment is offered
    Cliente(2, false, 5, 0);
    // Another window left the customers table filtered on someone else.
    Datos->tbClientes->FindKey({2});
    Datos->tbClientes->SetFilter("Numero = 2");
    Datos->tbClientes->SetFiltered(true);
    NuevoTicket(1, 1);
    msg_->ResponderNo();
    Prenda("CAM");
    EXPECT_EQ(msg_->Cuantos(), 1) << "with parameter 19 at 0 every article offers the promotion";
    EXPECT_EQ(Contador("PromocionPrendas", 1), 1);
    EXPECT_EQ(Contador("PromocionPrendas", 2), 5);

    Parametro(kPrendasRegalo, 0);
    Parametro(kPrendasPorRegalo, 1);
    // Gratuitas starts at 3 to show that closing a round sets it to 0. The paid garment raises the
    // count from 1 to 2, and the quota of 1 taken off brings it back to 1.
    Sql("UPDATE Clientes SET Gratuitas = 3 WHERE Numero = 1");
    Prenda("PAN");  // offered, declined
    EXPECT_EQ(Contador("PromocionPrendas", 1), 1)
        << "with parameter 18 at 0 every counted line closes its round at once";
    EXPECT_EQ(Contador("Gratuitas", 1), 0);

    // No promotion: nothing is counted.
    Parametro(kPromocion, "N");
    msg_->Limpiar();
    Prenda("PAN");
    EXPECT_EQ(msg_->Cuantos(), 0);
    EXPECT_EQ(Contador("PromocionPrendas", 1), 1);
}

// Each line is rounded to the cent before adding, and the discount is rounded before it is
// subtracted: 10.125 and 5.375 give 10.13 + 5.38 = 15.51, and 10% of that, 1.551, is taken as
// 1.55. Halves round away from zero, so -1.005 counts as -1.01.
TEST_P(MostradorTest, ElTotalDelTicketRedondeaCadaLineaYLuegoElDescuento) {
    Articulo("A1", "Uno", 10.125);
    Articulo("A2", "Dos", 5.375);
    TTabla& t = *Datos->tbTickets;
    NuevoTicket(1);
    Prenda("A1");
    Prenda("A2");
    EXPECT_DOUBLE_EQ(t.FieldByName("Total").AsFloat(), 15.51) << "10,13 + 5,38, set while new";
    t.FieldByName("Dto").SetAsInteger(10);
    EXPECT_DOUBLE_EQ(t.FieldByName("Total").AsFloat(), 13.96) << "15,51 - 1,55";
    t.FieldByName("Dto").SetAsInteger(100);
    EXPECT_DOUBLE_EQ(t.FieldByName("Total").AsFloat(), 0);
    for (const char* malo : {"101", "-1"}) {
        // SetText takes the path of typed input, where the 0 to 100 range is checked. The field
        // must keep its earlier 100 after the exception.
        EXPECT_THROW(t.FieldByName("Dto").SetText(malo), EErrorConversion) << malo;
        EXPECT_EQ(t.FieldByName("Dto").AsInteger(), 100) << "the typed value is not taken";
    }
    try {
        t.FieldByName("Dto").SetText("101");
    } catch (const EErrorConversion& e) {
        EXPECT_TRUE(e.Mensaje().contains("0 a 100")) << e.Mensaje().toStdString();
    }
    t.FieldByName("Dto").SetAsInteger(0);
    GuardarTicket();
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 15.51);
    // A discount on a ticket without lines leaves its total alone.
    NuevoTicket(2);
    t.FieldByName("Total").SetAsFloat(5);
    t.FieldByName("Dto").SetAsInteger(10);
    EXPECT_DOUBLE_EQ(t.FieldByName("Total").AsFloat(), 5);
    // Ticket 2 is dropped without being stored, and the cursor goes back to ticket 1, since the
    // lines table follows the current ticket.
    t.Cancel();
    ASSERT_TRUE(t.FindKey({1}));

    // A browsed ticket is written again when a line changes its total at the cent...
    TTabla& l = *Datos->tbLineas;
    l.First();
    l.Edit();
    l.FieldByName("Precio").SetAsFloat(-1.005);
    l.Post();
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 4.37) << "-1,01 + 5,38";
    l.Last();
    l.Edit();
    l.FieldByName("Precio").SetAsFloat(1.005);
    l.Post();
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 0) << "-1,01 + 1,01";
    // ...and not when it changes only beyond the second decimal.
    Sql("UPDATE Tickets SET Total = 0.004 WHERE Ticket = 1");
    Datos->tbTickets->Refresh();
    l.Last();
    l.Edit();
    l.FieldByName("Precio").SetAsFloat(1.0051);
    l.Post();
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 0.004);
    // Deleting the last lines stores 0; a ticket without lines has sub-index 0.
    Sql("UPDATE Tickets SET Total = 3 WHERE Ticket = 1");
    Datos->tbTickets->Refresh();
    l.First();
    l.Delete();
    l.Delete();
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 0);
    EXPECT_EQ(ReglasTickets(*Datos).Resguardos().IndiceResguardo(), 0);
}

// Recomputing the total reads all the ticket's lines, but the user must find the grid as it was:
// on the same line, browsing and with its controls enabled again.
TEST_P(MostradorTest, GuardarElTotalDejaLasLineasEnLaLineaEnQueEstaban) {
    NuevoTicket(1);
    for (const char* ref : {"CAM", "PAN", "BLU"}) Prenda(ref);
    GuardarTicket();
    TTabla& l = *Datos->tbLineas;
    l.First();
    l.Next();
    l.Edit();
    l.FieldByName("Precio").SetAsFloat(5);
    l.Post();
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 2.5 + 5 + 3);
    EXPECT_EQ(l.FieldByName("Articulo").AsString(), "PAN");
    EXPECT_EQ(l.State(), dsBrowse);
    EXPECT_FALSE(l.ControlsDisabled());
}

// Giving a hanger edits and posts a line, yet must not recompute its amount. The cases cover a VIP
// line at 12 - 10% = 10.8, a paid line at the full 12, and a stored total of 10.79 that would
// become 10.80 if it were written again.
TEST_P(MostradorTest, AsignarUnaPerchaNoCambiaLosImportesDeUnTicketCobrado) {
    Cliente(5, true);
    // A VIP ticket: the carpet's 10% off.
    NuevoTicket(1, 5);
    Prenda("ALF");
    EXPECT_DOUBLE_EQ(Numeros("Total", 1)[0], 10.8);
    GuardarTicket();
    // A paid ticket of an ordinary customer, and one typed before the decimal rounding (its
    // stored total is a cent below its lines).
    NuevoTicket(2, 1);
    Prenda("ALF");
    GuardarTicket();
    Sql("UPDATE Tickets SET Entregado = 12 WHERE Ticket = 2");
    NuevoTicket(3, 5);
    Prenda("ALF");
    GuardarTicket();
    Sql("UPDATE Tickets SET Total = 10.79, Entregado = 10.79, Cerrado = 'S' WHERE Ticket = 3");

    // The hangers given lie on a conveyor.
    Sql("INSERT INTO Percha (PrimeraPercha, UltimaPercha) VALUES (1, 100)", true);
    for (bool vipDeLaVentana : {true, false}) {
        // The flag is shared by the windows and may belong to another customer, so both values are
        // tried. Neither may change the amounts.
        Estado.ClienteVIP = vipDeLaVentana;  // as the ticket window left it
        for (int ticket : {1, 2, 3}) {
            IrATicket(ticket);
            TTabla& l = *Datos->tbLineas;
            l.First();
            l.Edit();
            // Hangers 11, 21 and 31 in the first round and 10, 20 and 30 in the second stay within
            // the conveyor's 1 to 100, and the number changes every time, so each post has
            // something to store.
            l.FieldByName("Numero").SetAsInteger(ticket * 10 + vipDeLaVentana);
            l.Post();
        }
        EXPECT_DOUBLE_EQ(Numeros("Total", 1)[0], 10.8);
        EXPECT_DOUBLE_EQ(Numeros("Total", 2)[0], 12);
        EXPECT_DOUBLE_EQ(TotalGuardado(2), 12);
        EXPECT_DOUBLE_EQ(TotalGuardado(3), 10.79);
    }
    // A price edit recomputes, with the VIP mark of the ticket's own customer.
    Estado.ClienteVIP = false;
    IrATicket(1);
    Datos->tbLineas->Edit();
    Datos->tbLineas->FieldByName("Precio").SetAsFloat(20);
    Datos->tbLineas->Post();
    // The new price of 20 less 10% gives 18 although the shared flag says the customer is not a
    // VIP, so the mark must come from customer 5's own row.
    EXPECT_DOUBLE_EQ(Numeros("Total", 1)[0], 18);
    EXPECT_DOUBLE_EQ(TotalGuardado(1), 18);
}

// Leaving the article column finds "cam" and writes the stored "CAM" on the line along with its
// description, price and store. The lookup must leave tbArt and tbConfig where they were, since
// other windows share those cursors.
TEST_P(MostradorTest, UnArticuloTecleadoEnOtraLetraTomaLaReferenciaGuardada) {
    TTabla& l = *Datos->tbLineas;
    // The article list and the company settings stand where their windows left them.
    ASSERT_TRUE(Datos->tbArt->FindKey({"PAN"}));
    ASSERT_TRUE(Datos->tbConfig->FindKey({5}));
    NuevoTicket(1);
    EXPECT_EQ(Prenda("cam"), Paso::IrAArticuloNueva);
    EXPECT_EQ(Datos->tbArt->FieldByName("Referencia").AsString(), "PAN");
    EXPECT_EQ(Datos->tbConfig->FieldByName("Cod").AsInteger(), 5);
    EXPECT_EQ(Columna("Articulo", 1).value(0).toString(), "CAM");
    EXPECT_EQ(Columna("Descripcion", 1).value(0).toString(), "Camisa");
    EXPECT_EQ(Columna("Almacen", 1).value(0).toInt(), 2);

    // Unknown: the search opens and nothing is filled.
    l.FieldByName("Articulo").SetAsString("XYZ");
    EXPECT_EQ(ReglasLineas(*Datos).SalirDeColumna("Articulo"), Paso::BuscarArticulo);
    EXPECT_TRUE(l.FieldByName("Descripcion").IsNull());
    EXPECT_TRUE(l.FieldByName("Precio").IsNull());
    // Posted so, a line of a new ticket is refused and stays in edit.
    l.FieldByName("Cantidad").SetAsFloat(1);
    try {
        l.Post();
        ADD_FAILURE() << "an unknown article was posted";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), "  Este artículo no existe  ");
    }
    EXPECT_EQ(l.State(), dsInsert);
    // Set directly in the field, the reference skips the column exit that would have corrected it
    // to "CAM", so the stricter check at post refuses it.
    l.FieldByName("Articulo").SetAsString("cam");
    EXPECT_THROW(l.Post(), EErrorBD) << "the post itself counts the letter case";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Lineas").toInt(), 1);
    // The article check has to come before the tag is drawn; in the other order each refused line
    // would leave a gap in the numbering.
    EXPECT_EQ(Datos->LeerConfigNumero(kNumeroResguardo), 1) << "a refused line draws no tag";

    // The lines of a stored ticket are not checked.
    l.Cancel();
    GuardarTicket();
    l.Append();
    l.FieldByName("Articulo").SetAsString("OLD");
    EXPECT_NO_THROW(l.Post());
}

// The negative price is stopped on leaving the column, with a message and the cursor held there;
// the post has no such check, and the totals test above stores a negative price by setting the
// field directly. With a valid price the line's total is recomputed at once, 6 x 2 = 12.
TEST_P(MostradorTest, UnPrecioNegativoNoDejaLaColumna) {
    NuevoTicket(1);
    TTabla& l = *Datos->tbLineas;
    Prenda("CAM");
    l.FieldByName("Articulo").SetAsString("PAN");
    ReglasLineas(*Datos).SalirDeColumna("Articulo");
    l.FieldByName("Precio").SetAsFloat(-1);
    EXPECT_EQ(ReglasLineas(*Datos).SalirDeColumna("Precio"), Paso::QuedarseEnColumna);
    EXPECT_EQ(msg_->UltimoTexto(), " No se permite el importe en Negativo ");
    l.FieldByName("Precio").SetAsFloat(6);
    l.FieldByName("Cantidad").SetAsFloat(2);
    EXPECT_EQ(ReglasLineas(*Datos).SalirDeColumna("Precio"), Paso::Seguir);
    EXPECT_DOUBLE_EQ(l.FieldByName("Total").AsFloat(), 12);
    EXPECT_EQ(ReglasLineas(*Datos).SalirDeColumna("Color"), Paso::Seguir);
    l.Cancel();
    EXPECT_EQ(ReglasLineas(*Datos).SalirDeColumna("Articulo"), Paso::Seguir)
        << "nothing happens while browsing";
}

// The first post of a ticket adds the quantities of its lines to parameter 16, as long as
// parameter 14 sets a maximum above 0. Metres count with their decimals and a cancelled line
// subtracts: 18 + 3 + 2.5 - 1 = 22.5. The "carga" case stays last because the steps after the loop
// rely on its maximum and its counter.
TEST_P(MostradorTest, LasPrendasDeUnTicketNuevoCuentanParaLaFechaDeEntrega) {
    struct Caso {
        const char* nombre;
        double maximo, contador;  // parameters 14 and 16 before
        double despues;
    } casos[] = {
        {"sin carga", 0, 18, 18},
        {"carga", 20, 18, 18 + 3 + 2.5 - 1},
    };
    int ticket = 0;
    for (const Caso& c : casos) {
        Parametro(kPrendasMaximasEntrega, c.maximo);
        Parametro(kContadorPrendas, c.contador);
        NuevoTicket(++ticket);
        Prenda("CAM", 3);
        Prenda("ALF", 2.5, "M");
        Prenda("PAN", -1, "A");
        GuardarTicket();
        EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorPrendas), c.despues) << c.nombre;
        // Later posts of the ticket count nothing.
        Datos->tbTickets->Edit();
        Datos->tbTickets->FieldByName("Nombre").SetAsString("Otro");
        Datos->tbTickets->Post();
        EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorPrendas), c.despues) << c.nombre;
    }
    // Another station's garments are added to, not written over; a refused first post counts
    // nothing and the stored one counts once.
    auto otra = OtraEstacionConReglas();
    NuevoTicket(3);
    Prenda("CAM", 2);
    // The other station adds 10 while this ticket is still open, taking the stored 22.5 to 32.5.
    // Writing back a value read earlier would lose those 10.
    otra->SumarConfigNumero(kContadorPrendas, 10);
    Sql("INSERT INTO Tickets (Ticket) VALUES (3)");  // stored meanwhile by the other station
    Datos->tbLineas->Cancel();
    // The refused post must leave the counter at 32.5, so the garments may be added only if the
    // ticket is really stored. Ticket 4 then adds its own 2 and nothing from the refused ticket.
    EXPECT_THROW(Datos->tbTickets->Post(), EAbortar);
    EXPECT_TRUE(msg_->Dijo("duplicado"));
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorPrendas), 32.5);
    Datos->tbTickets->Cancel();
    NuevoTicket(4);
    Prenda("CAM", 2);
    GuardarTicket();
    EXPECT_DOUBLE_EQ(Datos->LeerConfigNumero(kContadorPrendas), 34.5);
}

// Checks the defaults of a new ticket, such as Entregado holding a real 0 and not NULL, which are
// set before the ticket is posted.
TEST_P(MostradorTest, UnTicketNuevoEmpiezaConSusValoresYUnNumeroDeResguardoNuevo) {
    NuevoTicket(1);
    TTabla& t = *Datos->tbTickets;
    EXPECT_EQ(t.FieldByName("Entregado").AsFloat(), 0);
    EXPECT_FALSE(t.FieldByName("Entregado").IsNull());
    EXPECT_EQ(t.FieldByName("Hora").AsTime(), QTime(10, 30));
    EXPECT_EQ(t.FieldByName("Cerrado").AsString(), "N");
    // An index of 5 lies past the last usable one, 4, and so makes the first garment draw a fresh
    // number. After that garment the index is 0.
    EXPECT_EQ(ReglasTickets(*Datos).Resguardos().IndiceResguardo(), 5);
    Prenda("CAM");
    EXPECT_EQ(ReglasTickets(*Datos).Resguardos().IndiceResguardo(), 0);
    EXPECT_EQ(ReglasTickets(*Datos).Resguardos().UltimaFamilia(), "");
    EXPECT_EQ(Datos->tbLineas->FieldByName("Cantidad").AsFloat(), 1) << "a new line holds 1";
    EXPECT_EQ(Columna("Fecha", 1).value(0).toString().left(10), "2024-05-06");
}

// The seller's counter is looked up by the ticket's seller and not through tbVendedor, which is
// filtered to seller 1. Seller 2 therefore goes from 700 to 701 while seller 1 stays at 40.
TEST_P(MostradorTest, ElContadorDelVendedorSeBuscaPorSuClave) {
    Parametro(kAgruparResguardoSerie, "N");
    Vendedor(2, "C", 700);
    // Another window left the sellers on seller 1, filtered.
    Datos->tbVendedor->SetFilter("Tipo = 1");
    Datos->tbVendedor->SetFiltered(true);
    NuevoTicket(1, 1, 2);
    Prenda("CAM");
    EXPECT_EQ(Resguardos(1), QStringList({"701,0"}));
    EXPECT_EQ(Valor("SELECT NUMERO FROM Vendedores WHERE Tipo = 1").toInt(), 40);
    EXPECT_EQ(Valor("SELECT NUMERO FROM Vendedores WHERE Tipo = 2").toInt(), 701);
    GuardarTicket();

    // A ticket whose seller does not exist cannot number its garment: the user is told.
    NuevoTicket(2, 1, 9);
    TTabla& l = *Datos->tbLineas;
    l.Append();
    l.FieldByName("Articulo").SetAsString("CAM");
    try {
        l.Post();
        ADD_FAILURE() << "posted without a tag";
    } catch (const EErrorBD& e) {
        EXPECT_TRUE(e.Mensaje().contains("No existe el vendedor 9")) << e.Mensaje().toStdString();
    }
    EXPECT_EQ(l.State(), dsInsert);
}
