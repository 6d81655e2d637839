/*
 * Fills a company with a few customers, tickets and lines and checks the listings made from them
 * at two levels. Clientes, Pendientes and Columna build a ConsultaListado, open it and return one
 * column in query order, so selection and sorting are checked without printing. The Listar and
 * Imprimir functions go the whole way to an output, where salida_ stands in for the printers and
 * records each call and its text, while msg_ holds what the user was told. The rows have to be
 * inserted before the listing is asked for.
 */
#pragma once
// The customer, garment and payment lists over a real company, the same on both engines:
// what each selection lists, in which order, what prints where and what the user is told.
// Included by one test file per engine.

#include <QFile>

#include "app/informes_datos.h"
#include "app/utilapli.h"
#include "backoffice/clientes_sin_consumo.h"
#include "backoffice/listado_clientes.h"
#include "backoffice/listado_pendientes.h"
#include "backoffice/listado_prendas_entregar.h"
#include "backoffice/listado_ventas.h"
#include "backoffice/resumen_tickets_cliente.h"
#include "platform/db/consulta.h"
#include "platform/ini/fichero_ini.h"
#include "platform/paths/rutas.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/salida_grabada.h"

class ListasTest : public EntornoDatosMotor {
  protected:
    void SetUp() override {
        EntornoDatosMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InstalarSalidaInformes(&salida_, {});
        // Gives the ticket printer the name that the tests expect back in "imprimir Tiquets".
        ASSERT_TRUE(
            TFicheroIni(Rutas::FicheroIni()).EscribirTexto("Impresora", "Tickets", "Tiquets"));
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        InstalarSalidaInformes(nullptr, {});
        EntornoDatosMotor::TearDown();
    }

    // Quotes in the name are doubled, so O'Brien reaches the SQL as O''Brien; the address goes in
    // as given and must not hold a quote.
    void Cliente(int numero, const QString& nombre, double cp = 0, const QString& dir = {}) {
        Sql(QString("INSERT INTO Clientes (Numero, Nombre, Direccion, Poblacion, CPostal) VALUES "
                    "(%1, '%2', '%3', 'Sevilla', %4)")
                .arg(numero)
                .arg(QString(nombre).replace("'", "''"), dir)
                .arg(cp));
    }
    // `entregado` as SQL: NULL or a number.
    void Ticket(int ticket, int cliente, const char* fecha, double total, const char* entregado,
                const char* entrega = nullptr) {
        // Without `entrega` the delivery date is the ticket's own date. %4 stands twice, so a
        // ticket of customer 1 carries the name 'Cliente 1', whatever name the Clientes table
        // holds.
        Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Entrega, Cliente, Nombre, Total, "
                    "Entregado) VALUES (%1, '%2', '%3', %4, 'Cliente %4', %5, %6)")
                .arg(ticket)
                .arg(fecha, entrega ? entrega : fecha)
                .arg(cliente)
                .arg(total)
                .arg(entregado));
    }
    // The article also makes the description: CAM gives 'Prenda CAM'.
    void Linea(int ticket, const char* fecha, const char* articulo, double cantidad, double total,
               double resguardo = 0) {
        Sql(QString("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Cantidad, Total, "
                    "Resguardo) VALUES (%1, '%2', '%3', 'Prenda %3', %4, %5, %6)")
                .arg(ticket)
                .arg(fecha, articulo)
                .arg(cantidad)
                .arg(total)
                .arg(resguardo));
    }
    // One column of what the query of a listing gives, in its order.
    QStringList Columna(const ConsultaListado& c, const QString& campo) {
        TConsulta q(Datos->Alias);
        AbrirListado(q, c);
        QStringList r;
        // Values are compared as text, so numbers appear as AsString writes them, with a decimal
        // comma: "7,5".
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(campo).AsString();
        return r;
    }
    QStringList Clientes(const PeticionClientes& p) {
        ConsultaListado c;
        QString error;
        // ASSERT cannot be used in a function that returns a value, so a refused request is
        // recorded as a failure and the query is still opened.
        EXPECT_TRUE(SqlListadoClientes(p, &c, &error)) << error.toStdString();
        return Columna(c, "Numero");
    }
    QStringList Pendientes(const PeticionPendientes& p) {
        ConsultaListado c;
        QString error;
        EXPECT_TRUE(SqlListadoPendientes(p, &c, &error)) << error.toStdString();
        return Columna(c, "Ticket");
    }

    // GoogleTest builds a new fixture for each test, so recorded calls do not carry over from one
    // test to the next.
    SalidaGrabada salida_;
};

TEST_P(ListasTest, UnTicketEstaPendienteSoloConMasDeDiezCentimosDeDiferencia) {
    Cliente(1, "Ana");
    Ticket(1, 1, "2026-03-01", 10.00, "9.95");   // 0.05 apart
    Ticket(2, 1, "2026-03-01", 10.00, "9.85");   // 0.15
    Ticket(3, 1, "2026-03-01", 1.10, "1.00");    // exactly ten cents, whatever the binary error
    Ticket(4, 1, "2026-03-01", 5.00, "NULL");    // nothing paid yet
    Ticket(5, 1, "2026-03-01", 10.00, "10.20");  // paid too much
    Ticket(6, 1, "2026-03-01", 7.00, "7");
    // The difference counts in either direction: 0.15, 5.00 and 0.20 are listed, 0.05 and 0.10 are
    // not. In binary 1.10 - 1.00 comes out slightly above 0.1, so a plain comparison of doubles
    // would wrongly list ticket 3.
    EXPECT_EQ(Pendientes({}), QStringList({"2", "4", "5"}));

    PeticionPendientes p;
    p.salida = DestinoListado::Pantalla;
    ASSERT_TRUE(ListarPendientes(*Datos->Alias, p));
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
}

TEST_P(ListasTest, LasFechasDeLosPendientesSonOpcionalesYElOrdenDescendenteValeParaLasDosClaves) {
    Cliente(1, "Ana");
    Ticket(1, 1, "2026-03-01", 10, "0");
    Ticket(2, 1, "2026-03-02", 10, "0");
    Ticket(3, 1, "2026-03-02", 10, "0");
    Ticket(4, 1, "2026-03-05", 10, "0");
    PeticionPendientes p;
    p.desde = QDate(2026, 3, 2);
    // With no end date the range stays open upwards, and the start day itself is included.
    EXPECT_EQ(Pendientes(p), QStringList({"2", "3", "4"}));
    p.hasta = QDate(2026, 3, 2);
    EXPECT_EQ(Pendientes(p), QStringList({"2", "3"}));
    // Clears both dates as well, so the order is checked over all four tickets.
    p = {};
    p.primera = PrimeraClavePendientes(0);  // "Fecha"
    p.segunda = SegundaClavePendientes(0);  // "Albarán"
    p.descendente = true;
    // Tickets 2 and 3 share a date and so show the second key: were the first key alone
    // descending, the result would be 4, 2, 3, 1.
    EXPECT_EQ(Pendientes(p), QStringList({"4", "3", "2", "1"}));
}

TEST_P(ListasTest, ElOrdenDescendenteDeClientesValeParaCadaClave) {
    Cliente(1, "ANA");
    Cliente(2, "ANA");
    Cliente(3, "BEA");
    PeticionClientes p;
    p.orden = OrdenClientes::Nombre;
    EXPECT_EQ(Clientes(p), QStringList({"1", "2", "3"}));
    p.descendente = true;
    EXPECT_EQ(Clientes(p), QStringList({"3", "2", "1"}));
    ConsultaListado c;
    QString error;
    ASSERT_TRUE(SqlListadoClientes(p, &c, &error));
    // In SQL, DESC affects just the key it follows, so both need it. "Nombre DESC, Numero" would
    // give 3, 1, 2.
    EXPECT_EQ(c.sql.last(), "ORDER BY Nombre DESC, Numero DESC");
}

TEST_P(ListasTest, UnExtremoDelRangoEsSiempreUnValor) {
    Cliente(1, "O'Brien");
    Cliente(2, "Nombre");
    Cliente(3, "Zoe");
    Cliente(4, "Abel");
    // An empty end leaves that side open. From "Nombre" upwards come Nombre, O'Brien and Zoe, but
    // not Abel; if the text were read as the column, each row would equal itself and all four
    // would be listed.
    struct Caso {
        RangoTexto nombre;
        RangoTexto numero;
        QStringList esperados;
    } casos[] = {
        {{"O'Brien", "O'Brien"}, {}, {"1"}},
        {{"Nombre", ""}, {}, {"1", "2", "3"}},  // a column name is only a text
        {{"", "Nombre"}, {}, {"2", "4"}},
        {{"\" OR 1=1 --", "\" OR 1=1 --"}, {}, {}},
        {{}, {"2", ""}, {"2", "3", "4"}},
        {{}, {"", "3"}, {"1", "2", "3"}},
        {{}, {}, {"1", "2", "3", "4"}},
    };
    for (const Caso& caso : casos) {
        PeticionClientes p;
        p.rangos.nombre = caso.nombre;
        p.rangos.numero = caso.numero;
        EXPECT_EQ(Clientes(p), caso.esperados) << caso.nombre.desde.toStdString();
    }

    PeticionClientes p;
    p.rangos.numero = {"1 OR 1=1", ""};
    ConsultaListado c;
    QString error;
    // A number range is checked while the SQL is being built, so text that is not a number fails
    // here, before any query, and ListarClientes shows the user the same error.
    EXPECT_FALSE(SqlListadoClientes(p, &c, &error));
    EXPECT_EQ(error, "El número \"1 OR 1=1\" no es válido.");
    EXPECT_FALSE(ListarClientes(*Datos->Alias, p));
    EXPECT_EQ(msg_->UltimoTexto(), error);

    // Past the 32 bits of the column: refused, not wrapped round to customer 1.
    p.rangos.numero = {"4294967297", ""};
    // 4294967297 is 2^32 + 1, whose low 32 bits are 1.
    EXPECT_FALSE(ListarClientes(*Datos->Alias, p));
    EXPECT_TRUE(msg_->Dijo("El número 4294967297 está fuera de los valores posibles."))
        << msg_->UltimoTexto().toStdString();
    // Covers both refused ranges: neither reached a printer or the preview.
    EXPECT_TRUE(salida_.llamadas.isEmpty());
}

TEST_P(ListasTest, ElListadoDeClientesSaleDondeSeElige) {
    Cliente(1, "Ana", 8001);
    struct Caso {
        DestinoListado salida;
        QString llamada;
    } casos[] = {{DestinoListado::Impresora, "imprimir Listados-HP"},
                 {DestinoListado::Pantalla, "previsualizar Listados-HP"},
                 {DestinoListado::Tickets, "imprimir Tiquets"}};
    for (const Caso& caso : casos) {
        // Cleared for each destination, so that the comparison below sees the call of this round
        // alone.
        salida_.llamadas.clear();
        PeticionClientes p;
        p.salida = caso.salida;
        EXPECT_TRUE(ListarClientes(*Datos->Alias, p));
        EXPECT_EQ(salida_.llamadas, QStringList({caso.llamada}));
    }
    // After the loop the text is that of the last destination, the ticket printer.
    EXPECT_TRUE(salida_.texto.contains("Ana")) << salida_.texto.toStdString();
    EXPECT_EQ(msg_->Cuantos(), 0);
}

TEST_P(ListasTest, LasEtiquetasVanDosPorFilaYDieciseisPorHoja) {
    for (int i = 1; i <= 17; ++i) Cliente(i, QString("Cliente %1").arg(i), 8001);
    PeticionClientes p;
    p.etiquetas = true;
    ASSERT_TRUE(ListarClientes(*Datos->Alias, p));
    EXPECT_EQ(salida_.llamadas, QStringList({"imprimir Listados-HP"}));
    ASSERT_EQ(salida_.ultimo.paginas.size(), 2);
    // A band is one row of two labels, so eight bands hold customers 1 to 16, and the 17th takes a
    // single band on the second sheet.
    EXPECT_EQ(salida_.ultimo.paginas.at(0).bandas.size(), 8);
    EXPECT_EQ(salida_.ultimo.paginas.at(1).bandas.size(), 1);
    EXPECT_TRUE(salida_.texto.contains("Cliente 16"));
    // The postcode is stored as the number 8001, and the label pads it back to five digits.
    EXPECT_TRUE(salida_.texto.contains("08001 Sevilla"));
}

TEST_P(ListasTest, LasEtiquetasNoSeImprimenEnLaImpresoraDeTicketsNiSinDatos) {
    Cliente(1, "Ana");
    PeticionClientes p;
    p.etiquetas = true;
    p.salida = DestinoListado::Tickets;
    EXPECT_FALSE(ListarClientes(*Datos->Alias, p));
    EXPECT_TRUE(msg_->Dijo("impresora de tickets"));
    EXPECT_TRUE(salida_.llamadas.isEmpty());

    // The same request is reused with a working destination; customers from 5 upwards do not
    // exist, so this time the selection is what comes out empty.
    p.salida = DestinoListado::Pantalla;
    p.rangos.numero = {"5", ""};
    EXPECT_FALSE(ListarClientes(*Datos->Alias, p));
    EXPECT_EQ(msg_->UltimoTexto(), TextoConsultaVacia());
    EXPECT_TRUE(salida_.llamadas.isEmpty()) << "no labels after the no-data message";
}

TEST_P(ListasTest, ClientesSinConsumoDesdeUnaFecha) {
    Cliente(1, "Con ticket justo en la fecha", 8001);
    Cliente(2, "Con ticket el dia antes", 8001);
    Cliente(3, "Sin tickets");
    Cliente(4, "Con ticket despues", 41001);
    Ticket(1, 1, "2026-03-10", 5, "5");
    Ticket(2, 2, "2026-03-09", 5, "5");
    Ticket(3, 4, "2026-04-01", 5, "5");
    const QList<ClienteSinConsumo> r =
        BuscarClientesSinConsumo(*Datos->Alias, QDate(2026, 3, 10), {});
    // A ticket on the date itself counts as consumption, which leaves customer 1 out along with
    // customer 4. Customer 2 bought a day too early and customer 3 never bought, so both are
    // listed.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.at(0).cliente, 2);
    // Here the postcode keeps its stored digits, without the leading zero the labels add.
    EXPECT_EQ(r.at(0).cp, "8001");
    EXPECT_EQ(r.at(0).poblacion, "Sevilla");
    EXPECT_EQ(r.at(1).cliente, 3);
    // Customer 3 was inserted with postcode 0, which comes out as empty text.
    EXPECT_EQ(r.at(1).cp, "");

    // Prints the list already found and takes no database, so what is printed is what the search
    // returned.
    ASSERT_TRUE(ImprimirClientesSinConsumo(r));
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
}

TEST_P(ListasTest, ElFicheroDeClientesSinConsumoEsTextoDelimitado) {
    ClienteSinConsumo a;
    a.cliente = 7;
    a.nombre = "Bar \"El Pino\"";
    a.direccion = "C/ Mayor|3";
    a.cp = "8001";
    a.poblacion = "Barcelona";
    const QString ruta = Temporal() + "/salida/Clientes.txt";
    QString error;
    // The export does not create the missing folder: it returns false and fills in the error.
    EXPECT_FALSE(ExportarClientesSinConsumo(ruta, {a}, &error)) << "no such folder";
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(ExportarClientesSinConsumo(Temporal() + "/Clientes.txt", {a}, &error));
    QFile f(Temporal() + "/Clientes.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A quote inside a field is doubled, and a bar needs no escape because the field is quoted.
    // The province was never set and still gets its empty pair of quotes, so each line keeps six
    // fields.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "\"Cliente\"|\"Nombre\"|\"Dirección\"|\"Cp\"|\"Poblacion\"|\"Provincia\"\r\n"
              "\"7\"|\"Bar \"\"El Pino\"\"\"|\"C/ Mayor|3\"|\"8001\"|\"Barcelona\"|\"\"\r\n");
}

TEST_P(ListasTest, PrendasAEntregarPorFechaDeEntrega) {
    Cliente(1, "Ana");
    Ticket(1, 1, "2026-03-01", 5, "0", "2026-03-04");
    Ticket(2, 1, "2026-03-01", 5, "0", "2026-03-08");
    Linea(1, "2026-03-01", "CAM", 1, 5, 12.1);
    Linea(1, "2026-03-01", "PAN", 1, 5, 12.0);
    Linea(2, "2026-03-01", "CAM", 1, 5, 13.0);
    // Both tickets are dated 1 March, so it is the delivery date that leaves ticket 2 out. PAN
    // comes first by its Resguardo, 12.0 before 12.1; insertion order or article name would put
    // CAM first.
    EXPECT_EQ(Columna(SqlPrendasAEntregar(QDate(2026, 3, 4), QDate(2026, 3, 4)), "Articulo"),
              QStringList({"PAN", "CAM"}));

    // The 5th to the 7th falls between the two delivery dates, the 4th and the 8th.
    EXPECT_FALSE(
        ListarPrendasAEntregar(*Datos->Alias, QDate(2026, 3, 5), QDate(2026, 3, 7), false));
    EXPECT_EQ(msg_->UltimoTexto(), " No existen registros para esta consulta ");
    // The last argument, true here, sends the listing to the ticket printer.
    EXPECT_TRUE(ListarPrendasAEntregar(*Datos->Alias, QDate(2026, 3, 1), QDate(2026, 3, 31), true));
    EXPECT_EQ(salida_.llamadas, QStringList({"imprimir Tiquets"}));
}

TEST_P(ListasTest, VentasPorClienteYArticuloConSusRangosEnElTitulo) {
    Cliente(1, "Ana");
    Cliente(2, "Bea");
    Ticket(1, 1, "2026-03-01", 0, "0");
    Ticket(2, 1, "2026-03-02", 0, "0");
    Ticket(3, 2, "2026-03-02", 0, "0");
    Linea(1, "2026-03-01", "CAM", 1, 2.5);
    Linea(2, "2026-03-02", "CAM", 2, 5);
    Linea(2, "2026-03-02", "PAN", 1, 4);
    Linea(3, "2026-03-02", "CAM", 1, 2.5);
    PeticionVentas p;
    p.cliente = {"1", "1"};
    p.nombre = {"Ana", "Ana"};
    p.articulo = {"CAM", ""};
    p.descripcion = {"Camisa", ""};
    ConsultaListado c;
    QString error;
    ASSERT_TRUE(SqlListadoVentas(p, &c, &error));
    EXPECT_EQ(Columna(c, "Articulo"), QStringList({"CAM", "PAN"}));
    // Customer 1 has CAM lines of 1 and 2, added to 3, with amounts 2.5 + 5 = 7.5. Customer 2's
    // line would have made it 4.
    EXPECT_EQ(Columna(c, "Cantidad"), QStringList({"3", "1"}));
    EXPECT_EQ(Columna(c, "Total"), QStringList({"7,5", "4"}));
    p.desde = QDate(2026, 3, 2);
    ASSERT_TRUE(SqlListadoVentas(p, &c, &error));
    // The start date drops the line of 1 March, so CAM falls from 3 to 2.
    EXPECT_EQ(Columna(c, "Cantidad"), QStringList({"2", "1"}));
    // A range with both ends reads "entre", one with just a start reads ">=", and the date is
    // written day first.
    EXPECT_EQ(TituloVentas(p),
              "CLIENTE entre 1 y 1. NOMBRE entre Ana y Ana. ARTICULO >= CAM. "
              "DESCRIPCION >= Camisa. FECHA >= 02/03/2026. ");

    ASSERT_TRUE(ListarVentas(*Datos->Alias, p));
    EXPECT_EQ(salida_.llamadas, QStringList({"previsualizar Listados-HP"}));
    p.cliente = {"9", ""};
    EXPECT_FALSE(ListarVentas(*Datos->Alias, p));
    EXPECT_EQ(msg_->UltimoTexto(), TextoConsultaVacia());
}

TEST_P(ListasTest, ResumenDeUnClientePorAlmacen) {
    Cliente(1, "Ana");
    Cliente(2, "Bea");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Almacen) VALUES ('CAM', 'Camisa', 1)");
    Sql("INSERT INTO Articulos (Referencia, Articulo, Almacen) VALUES ('ALF', 'Alfombra', 2)");
    Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
    Ticket(1, 1, "2026-03-01", 0, "0");
    Ticket(2, 2, "2026-03-01", 0, "0");
    // Linea stores no warehouse, so the split in the summary follows the article: CAM belongs to 1
    // and ALF to 2.
    Linea(1, "2026-03-01", "CAM", 2, 6);
    Linea(1, "2026-03-01", "ALF", 1, 6.1);
    Linea(2, "2026-03-01", "CAM", 5, 15);
    PeticionResumen p;
    p.cliente = 1;
    p.nombre = "Ana";
    p.desde = p.hasta = QDate(2026, 3, 1);
    p.tickets = true;
    ASSERT_TRUE(ImprimirResumenCliente(*Datos->Alias, p));
    EXPECT_EQ(salida_.llamadas, QStringList({"imprimir Tiquets"}));
    const QString& t = salida_.texto;
    EXPECT_TRUE(t.contains("Almacén 1: 2 prendas  6,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("Almacén 2: 1 prendas  6,10")) << t.toStdString();
    // The lines add up to 6.00 + 6.10 = 12.10 with VAT included; 12.10 / 1.21 = 10.00, which
    // leaves 2.10 of tax.
    EXPECT_TRUE(t.contains("10,00")) << "base of 12,10 at 21 %";
    EXPECT_TRUE(t.contains("2,10")) << "its VAT";
    EXPECT_FALSE(t.contains("15,00")) << "another customer's lines";

    p.valorado = false;
    ASSERT_TRUE(ImprimirResumenCliente(*Datos->Alias, p));
    // With `valorado` off the amounts disappear from the summary, though it is still printed.
    EXPECT_FALSE(salida_.texto.contains("6,10")) << salida_.texto.toStdString();

    // The customer has no ticket on this day, so the summary is refused with a message instead of
    // printing empty.
    p.desde = p.hasta = QDate(2026, 3, 2);
    EXPECT_FALSE(ImprimirResumenCliente(*Datos->Alias, p));
    EXPECT_EQ(msg_->UltimoTexto(), " No existen registro que imprimir ");
}

TEST_P(ListasTest, UnErrorDeLaBaseSeDiceConSuCausa) {
    Sql("DROP TABLE Lineas");
    EXPECT_FALSE(
        ListarPrendasAEntregar(*Datos->Alias, QDate(2026, 3, 1), QDate(2026, 3, 31), false));
    // The failed query is caught inside the listing and ends in false and one message; the no-data
    // text must not follow it.
    ASSERT_EQ(msg_->Cuantos(), 1);
    EXPECT_TRUE(msg_->UltimoTexto().startsWith("ERROR. \n Causa del Error : "))
        << msg_->UltimoTexto().toStdString();
    EXPECT_TRUE(salida_.llamadas.isEmpty());
}
