/*
 * Prints one stored ticket as a report and as raw text, and checks what reaches the recorders. The
 * fixture writes ticket 121 with its company, customer, seller, payment and VAT rows; the tests
 * then change parameters with GrabarConfig and print. Report calls, text and pages land in
 * salida_, raw documents in sumidero_, messages in msg_ and label requests in etiquetas_. Calls,
 * documents and requests add up within a test, so a test that prints more than once clears them or
 * counts from a baseline.
 */
#pragma once
// The customer's ticket printed from a stored ticket over a real data module, the same on both
// engines; included by one test file per engine. The report layouts run through the report
// engine into a recording output (the shipped "fr019" also against golden text and page
// files), the raw ticket into a recording sink.

#include <QFile>

#include "app/estado.h"
#include "app/numeros_parametros.h"
#include "counter/impresion_ticket.h"
#include "counter/ticket_factura.h"
#include "platform/rawprint/pagina_codigos.h"
#include "platform/report/funciones_informe.h"
#include "platform/report/pintor_informe.h"
#include "tests/counter/entorno_impresion.h"
#include "tests/support/golden_informe.h"

class ImpresionTicketTest : public EntornoImpresion {
  protected:
    void SetUp() override {
        EntornoImpresion::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked about here before Datos is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The two printers get different names so that Copias can tell a ticket print from a label
        // print.
        Impresora("Tickets", "Tiquets");
        Impresora("Resguardos", "Etiquetas");
        Empresa({{"Direccion", "C/ Mayor, 1"},
                 {"CPostal", 46001},
                 {"Poblacion", "Valencia"},
                 {"Provincia", "Valencia"},
                 {"Telefono", "960000000"},
                 {"NIF", "B46000000"}});
        // The accented letters in the name matter: the raw ticket test checks the bytes that Í, Ú
        // and Ñ turn into for each kind of printer.
        Sql("INSERT INTO Clientes (Numero, Nombre, Direccion, Dni, Telefono, Telefono2, "
            "PromocionPrendas) VALUES (8, 'MARÍA NÚÑEZ', 'C/ Sueca, 12', '12345678Z', "
            "'963000000', '600111222', 3)");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (1, 'Begoña', 'A', 0)");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Contado', 'C')");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (2, 'Tarjeta', 'T')");
        // Type 2 is written before type 1, so taking the first row written instead of the lowest
        // key would give Reducido.
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (2, 'Reducido', 10)");
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (1, 'General', 21)");
        // 19,50 of which 10 paid by card.
        Sql("INSERT INTO Tickets (Ticket, Fecha, Hora, Entrega, Cliente, Nombre, Total, "
            "Entregado, Vendedor, Fpago, Serie) VALUES (121, '2024-06-05', '17:04:09', "
            "'2024-06-08', 8, 'MARÍA NÚÑEZ', 19.5, 10, 1, 2, 'A')");
        // The two lines add up to the ticket's total: 2 x 3.5 = 7, and 7 + 12.5 = 19.5.
        Sql("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Color, Observaciones, "
            "Cantidad, Precio, Total, Serie, Resguardo) VALUES (121, '2024-06-05', 'CAM', "
            "'Camisa', 'Azul', 'Cuello', 2, 3.5, 7, 'A', 57.3)");
        // Color is left out here, and the reader has to give it back as empty text.
        Sql("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Cantidad, Precio, Total, "
            "Serie, Resguardo) VALUES (121, '2024-06-05', 'EDR', 'Edredón nórdico', 1, 12.5, "
            "12.5, 'A', 58)");
        Datos->GrabarConfig(kLineaFinalTicket1, "Gracias por su visita", 0);
        // The VAT and payment rows went in through Sql, not through these tables, so the tables
        // are refreshed to see them.
        Datos->tbTipoIva->Refresh();
        Datos->tbTipoPago->Refresh();
    }
    static void Empresa(const QList<std::pair<QString, QVariant>>& campos) {
        TTabla& emp = *Datos->tbEmp;
        // Edits whichever company row tbEmp stands on; a test that moves the table has to set its
        // fields before that.
        emp.Edit();
        for (const auto& [campo, valor] : campos) emp.FieldByName(campo).SetAsVariant(valor);
        emp.Post();
    }
    // The ticket window's print of ticket 121; the tags it asks for are counted.
    ResultadoImpresion Imprimir(bool nuevo, double suEntrega = 0, double cambio = 0) {
        // The callback only counts, so labels asked for by this route show up in etiquetas_ and
        // not as prints on "Etiquetas".
        return ImprimirTicket(*Datos, 121, ImpresionDelPrograma(nuevo, false, suEntrega, cambio),
                              [this] { ++etiquetas_; });
    }
    // The touch call takes no ticket number, so the tickets table must stand on 121 first. Its
    // labels go straight to the "Etiquetas" printer, without a callback.
    ResultadoImpresion ImprimirTactil(bool modo) {
        Datos->tbTickets->FindKey({121});
        return ImprimirTicketTactil(*Datos, modo, 0, 0);
    }
    // Matches the whole recorded call, so a preview or a print on another printer is not counted.
    int Copias(const QString& impresora) const {
        return int(salida_.llamadas.count("imprimir " + impresora));
    }

    int etiquetas_ = 0;
};

TEST_P(ImpresionTicketTest, LeeElTicketGuardadoPorClave) {
    // Other windows left the VAT types on their last row and the payment types on the first.
    Datos->tbTipoIva->Last();
    // Leaves the table on type 1, Contado, while the ticket is paid with type 2; reading the
    // current row would give the wrong name.
    Datos->tbTipoPago->First();
    const std::optional<TicketImpreso> t = LeerTicketImpreso(*Datos->Alias, 121);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fecha, QDate(2024, 6, 5));
    EXPECT_EQ(t->hora, QTime(17, 4, 9));
    EXPECT_EQ(t->entrega, QDate(2024, 6, 8));
    EXPECT_EQ(t->nombre, "MARÍA NÚÑEZ");
    EXPECT_EQ(t->vendedor, "Begoña");
    EXPECT_EQ(t->formaPago, "Tarjeta");
    // The first VAT type by its key, not the row the table stands on.
    EXPECT_EQ(t->nombreIva, "General");
    EXPECT_EQ(t->porcentajeIva, 21);
    EXPECT_EQ(t->direccion, "C/ Sueca, 12");
    EXPECT_EQ(t->dni, "12345678Z");
    EXPECT_EQ(t->telefono, "963000000");
    EXPECT_EQ(t->promocionPrendas, 3);
    ASSERT_EQ(t->lineas.size(), 2);
    EXPECT_EQ(t->lineas[0].descripcion, "Camisa");
    EXPECT_EQ(t->lineas[0].resguardo, 57.3);
    EXPECT_EQ(t->lineas[0].observaciones, "Cuello");
    EXPECT_EQ(t->lineas[1].descripcion, "Edredón nórdico");
    EXPECT_EQ(t->lineas[1].color, "");
    EXPECT_EQ(t->textoFinal1, "Gracias por su visita");
    // Empty text here means that the parameter row exists with nothing in it; once the row is
    // deleted below, the field holds no value at all.
    EXPECT_EQ(t->textoFinal2, "");
    EXPECT_FALSE(t->codigoBarras);

    // A missing parameter row is no closing line at all; a missing payment type, none.
    Sql("DELETE FROM Config WHERE Cod = 2");
    // Type 9 has no row in Fpago. The ticket must still be read, only without a payment name.
    Sql("UPDATE Tickets SET Fpago = 9 WHERE Ticket = 121");
    const std::optional<TicketImpreso> sin = LeerTicketImpreso(*Datos->Alias, 121);
    EXPECT_FALSE(sin->textoFinal2);
    EXPECT_FALSE(sin->formaPago);
    EXPECT_FALSE(LeerTicketImpreso(*Datos->Alias, 999));
}

TEST_P(ImpresionTicketTest, LosParametrosDeImpresionNuevoYReimpresion) {
    struct Caso {
        const char* nombre;
        const char* noImprimir;  // 24
        const char* informe;     // 4
        const char* resguardos;  // 13
        // Applies to new report prints only and is cut, not rounded: 2.9 gives 2 copies. With 0 or
        // -1 no report comes out, yet the result is Impreso and the labels are still requested.
        // Raw printing ignores it: two documents for a new ticket, one for a reprint.
        double copias;           // 31
        bool nuevo;
        bool tactil;
        ResultadoImpresion resultado;
        // Expected counts: reports on "Tiquets", raw documents, calls to the label callback, and
        // prints on "Etiquetas". Labels follow only a new ticket printed as a report, through the
        // callback or, from the touch windows, as two direct prints.
        int informes, raw, etiquetas, talones;
    } casos[] = {
        {"no se imprime", "S", "S", "S", 3, true, false, ResultadoImpresion::NoSeImprime, 0, 0, 0,
         0},
        {"nuevo en informe", "N", "S", "S", 3, true, false, ResultadoImpresion::Impreso, 3, 0, 1,
         0},
        {"reimpresion en informe", "N", "S", "S", 3, false, false, ResultadoImpresion::Impreso, 1,
         0, 0, 0},
        {"copias truncadas", "N", "S", "N", 2.9, true, false, ResultadoImpresion::Impreso, 2, 0, 0,
         0},
        {"sin copias", "N", "S", "S", 0, true, false, ResultadoImpresion::Impreso, 0, 0, 1, 0},
        {"copias negativas", "N", "S", "S", -1, true, false, ResultadoImpresion::Impreso, 0, 0, 1,
         0},
        {"nuevo en raw", "N", "N", "S", 3, true, false, ResultadoImpresion::Impreso, 0, 2, 0, 0},
        {"reimpresion en raw", "N", "N", "S", 3, false, false, ResultadoImpresion::Impreso, 0, 1, 0,
         0},
        {"tactil nuevo", "N", "S", "S", 1, true, true, ResultadoImpresion::Impreso, 1, 0, 0, 2},
        {"tactil reimpresion", "N", "S", "S", 1, false, true, ResultadoImpresion::Impreso, 1, 0, 0,
         0},
        {"tactil en raw", "N", "N", "S", 1, true, true, ResultadoImpresion::Impreso, 0, 2, 0, 0},
        {"tactil no se imprime", "S", "N", "S", 1, true, true, ResultadoImpresion::NoSeImprime, 0,
         0, 0, 0},
    };
    for (const Caso& c : casos) {
        Datos->GrabarConfig(kNoImprimirTicket, c.noImprimir, 0);
        Datos->GrabarConfig(kImprimirTicketWindows, c.informe, 0);
        Datos->GrabarConfig(kListarResguardosTrasTicket, c.resguardos, 0);
        Datos->GrabarConfig(kCopiasNuevoTicket, QString(), c.copias);
        salida_.llamadas.clear();
        // The sink keeps the documents of earlier cases, so each case is measured from the count
        // it starts with.
        const int raw = int(sumidero_.Documentos().size());
        etiquetas_ = 0;
        const ResultadoImpresion r = c.tactil ? ImprimirTactil(c.nuevo) : Imprimir(c.nuevo);
        EXPECT_EQ(r, c.resultado) << c.nombre;
        EXPECT_EQ(Copias("Tiquets"), c.informes) << c.nombre;
        EXPECT_EQ(sumidero_.Documentos().size() - raw, c.raw) << c.nombre;
        EXPECT_EQ(etiquetas_, c.etiquetas) << c.nombre;
        EXPECT_EQ(Copias("Etiquetas"), c.talones) << c.nombre;
    }
    // Not printing because the parameter says so is no error: even those cases must leave no
    // message.
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    EXPECT_FALSE(Estado.Imprimiendo);
}

TEST_P(ImpresionTicketTest, ElTicketRawSaleDosVecesIgualPorElPuertoDeLaEmpresa) {
    Datos->GrabarConfig(kImprimirTicketWindows, "N", 0);
    // The customer still owes 19.50 - 10 = 9.50, so handing over 20 gives 10.50 change.
    ASSERT_EQ(Imprimir(true, 20, 10.5), ResultadoImpresion::Impreso)
        << msg_->Textos().join('\n').toStdString();
    ASSERT_EQ(sumidero_.Documentos().size(), 2);
    const SumideroRaw::Documento& d = sumidero_.Documentos()[0];
    EXPECT_EQ(d.tipo, TipoCanal::Paralelo);
    EXPECT_EQ(d.destino, "/dev/lp0");
    EXPECT_EQ(sumidero_.Documentos()[1].bytes, d.bytes);
    // The kept file is what went out, through the code page of the parallel printer.
    QFile kept(Rutas::FicheroTicketRaw());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray fichero = kept.readAll();
    EXPECT_EQ(ConvertirOEM(fichero), d.bytes);
    EXPECT_TRUE(fichero.startsWith("C/ Mayor, 1\r\n46001 Valencia (Valencia)\r\nEmpresa Pruebas"));
    // The literal is cut after each hex escape because A and E are hex digits too: "\xd6A" would
    // be read as one longer escape.
    EXPECT_TRUE(
        d.bytes.contains("8 MAR\xd6"
                         "A N\xe9\xa5"
                         "EZ"));
    EXPECT_TRUE(d.bytes.contains("\x1b!\x10       ALBARAN: 121\r\n"));
    EXPECT_TRUE(d.bytes.contains("FORMA DE PAGO : Tarjeta        \r\n"));
    EXPECT_TRUE(d.bytes.contains("IMPORTE ENTREGADO :     20,00\r\nCAMBIO            :     10,50"));
    EXPECT_FALSE(d.bytes.contains("P A G A D O"));
    // The VAT is contained in the total: 19.50 / 1.21 = 16.12 to the cent, and 19.50 - 16.12 =
    // 3.38.
    EXPECT_TRUE(d.bytes.contains("    General 21%     3,38 Eur"));

    // The touch windows' reprint on a company whose printer hangs on a serial port: once,
    // unmapped, with the serial codes.
    Empresa({{"tipoimp", "pnCOM1"}});
    ASSERT_EQ(ImprimirTactil(false), ResultadoImpresion::Impreso);
    // Two documents from the new ticket above plus one from this reprint.
    ASSERT_EQ(sumidero_.Documentos().size(), 3);
    const SumideroRaw::Documento& s = sumidero_.Documentos()[2];
    EXPECT_EQ(s.tipo, TipoCanal::Serie);
    // The same name as above, but its accented letters are different bytes on this channel.
    EXPECT_TRUE(
        s.bytes.contains("8 MAR\xcd"
                         "A N\xda\xd1"
                         "EZ"));
    EXPECT_TRUE(s.bytes.contains("\x13         TICKET: 121\r\n"));
    // The length is given because the sequence holds a zero byte; without it the array would end
    // there and the check would miss the last three bytes.
    EXPECT_TRUE(s.bytes.endsWith(QByteArray("\x0f\x0c\x0b\x1bP\x00\r\n", 8)));
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
}

TEST_P(ImpresionTicketTest, LaPlantillaFr019ComoTextoYComoPagina) {
    Datos->GrabarConfig(kImprimirCodigoBarras, "S", 0);
    // The square brackets look like a report expression. Text typed by the user must not be
    // evaluated, so the golden text has to show them as written.
    Datos->GrabarConfig(kLineaFinalTicket2, "[Tickets.Total] se imprime tal cual", 0);
    Datos->GrabarConfig(kPromocion, "S", 0);
    Datos->GrabarConfig(kImprimirPromocion, "S", 0);
    Datos->GrabarConfig(kPrendasPorRegalo, QString(), 10);
    Datos->GrabarConfig(kPrendasRegalo, QString(), 1);
    Datos->GrabarConfig(kFechaLimitePromocion, "31/12/2024", 0);
    Datos->GrabarConfig(kCopiasNuevoTicket, QString(), 1);
    // Labels are off and copies are 1, so the single call expected below is the ticket itself.
    Datos->GrabarConfig(kListarResguardosTrasTicket, "N", 0);
    ASSERT_EQ(Imprimir(true, 20, 10.5), ResultadoImpresion::Impreso)
        << msg_->Textos().join('\n').toStdString();
    ASSERT_EQ(salida_.llamadas, QStringList("imprimir Tiquets"));
    const QString carpeta = QStringLiteral(VELTLAV_GOLDEN "/counter/golden/fr019/");
    CompararTextoGolden(carpeta + "esperado.txt", salida_.texto);
    ASSERT_EQ(salida_.ultimo.paginas.size(), 1);
    CompararImagenGolden(carpeta + "esperado-1.png", PintorInforme::Imagen(salida_.ultimo.paginas[0], salida_.ultimo.tamano, 100));
    // Estado.Imprimiendo must be set while the output is working and cleared again afterwards.
    EXPECT_TRUE(salida_.imprimiendoAlImprimir);
    EXPECT_FALSE(Estado.Imprimiendo);
    int barras = 0;
    for (const BandaGenerada& b : salida_.ultimo.paginas[0].bandas) {
        for (const PiezaGenerada& p : b.piezas) {
            if (p.tipo == TipoElemento::CodigoBarras) {
                ++barras;
                // The barcode carries the plain ticket number.
                EXPECT_EQ(p.texto, "121");
            }
        }
    }
    EXPECT_EQ(barras, 1);

    // A reprint: no promotion lines, and no barcode once parameter 22 says "N".
    Datos->GrabarConfig(kImprimirCodigoBarras, "N", 0);
    ASSERT_EQ(Imprimir(false), ResultadoImpresion::Impreso);
    // The promotion parameters still say "S", so the lines are missing because this is a reprint.
    EXPECT_FALSE(salida_.texto.contains("promoción"));
    EXPECT_FALSE(salida_.texto.contains("ENTREGADO:"));
    for (const BandaGenerada& b : salida_.ultimo.paginas[0].bandas) {
        for (const PiezaGenerada& p : b.piezas) EXPECT_NE(p.tipo, TipoElemento::CodigoBarras);
    }
}

TEST_P(ImpresionTicketTest, LaCabeceraEsSiempreLaDeLaEmpresaAbierta) {
    // Asked for in lower case and called below in mixed case: function names are found whatever
    // their case.
    ASSERT_TRUE(FuncionesInforme::Existe("cabeceraticket"));
    TTabla& emp = *Datos->tbEmp;
    emp.Append();
    emp.FieldByName("Empresa").SetAsInteger(2);
    emp.FieldByName("Nombre").SetAsString("Otra");
    emp.Post();
    // The companies list stands on company 2.
    emp.SetCondicionesFiltro({{"Empresa", "=", 2}});
    // With this filter the table cannot even reach company 1, so the heading cannot come from the
    // row it shows.
    emp.SetFiltered(true);
    EXPECT_EQ(FuncionesInforme::Llamar("CabeceraTicket").toString(),
              "C/ Mayor, 1\r46001 Valencia (Valencia)\rEmpresa Pruebas\rTelf. 960000000\rNIF "
              "B46000000");
    EXPECT_EQ(FuncionesInforme::Descripcion("CabeceraTicket"),
              "Añade al report toda la cabecera para el ticket");
}

TEST_P(ImpresionTicketTest, UnFalloNoSigueImprimiendoNiCambiaNada) {
    Datos->GrabarConfig(kCopiasNuevoTicket, QString(), 3);
    salida_.fallar = true;
    TTabla& lineas = *Datos->tbLineas;
    Datos->tbTickets->FindKey({121});
    // Printing walks the ticket's lines; starting on the last one shows whether the window's place
    // is kept when the print fails.
    lineas.Last();
    const TBookmark fila = lineas.GetBookmark();
    EXPECT_EQ(Imprimir(true), ResultadoImpresion::Fallido);
    EXPECT_EQ(salida_.llamadas, QStringList("imprimir Tiquets")) << "no second copy";
    EXPECT_EQ(etiquetas_, 0);
    EXPECT_EQ(msg_->Textos(), QStringList("La impresora no responde."));
    EXPECT_FALSE(Estado.Imprimiendo);
    // A failure halfway must not leave the grid frozen, so the controls have to be enabled again.
    EXPECT_FALSE(lineas.ControlsDisabled());
    EXPECT_EQ(lineas.GetBookmark(), fila);

    msg_->Limpiar();
    Datos->GrabarConfig(kImprimirTicketWindows, "N", 0);
    sumidero_.FallarEn(SumideroRaw::Fallo::AlAbrir);
    EXPECT_EQ(Imprimir(true), ResultadoImpresion::Fallido);
    // A new raw ticket normally opens the channel twice; after a failed first opening the second
    // is not tried.
    EXPECT_EQ(sumidero_.Pedidos(), 1) << "no second copy";
    EXPECT_EQ(msg_->Cuantos(), 1);

    msg_->Limpiar();
    // An empty callback will do, as a reprint never asks for labels.
    EXPECT_EQ(ImprimirTicket(*Datos, 999, ImpresionDelPrograma(false, false, 0, 0), {}),
              ResultadoImpresion::Fallido);
    EXPECT_TRUE(msg_->Dijo("999 no está guardado"));
}

TEST_P(ImpresionTicketTest, ElTicketFactura) {
    // The amounts are stored in the row itself and agree with ticket 121: 16.12 + 3.38 = 19.50.
    Sql("INSERT INTO TicketFinal (Numero, TicketAlbaran, Fecha, Cliente, Nombre, Nif, Bases, "
        "Tipo, Cuotas, Total) VALUES (7, 121, '2024-06-05', 8, 'MARÍA NÚÑEZ', '12345678Z', "
        "16.12, 21, 3.38, 19.5)");
    ASSERT_TRUE(ImprimirTicketFactura(*Datos->Alias, 7)) << msg_->Textos().join('\n').toStdString();
    EXPECT_EQ(salida_.llamadas, QStringList("imprimir Tiquets"));
    for (const char* s : {"Empresa Pruebas", "TICKET Nº 7", "Fecha: 05/06/2024", "Albarán: 121",
                          "8 MARÍA NÚÑEZ", "NIF 12345678Z", "16,12", "IVA 21 %", "3,38", "19,50"}) {
        EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8(s))) << s << "\n"
                                                                  << salida_.texto.toStdString();
    }
    // 8 is the customer's number, but no ticket invoice has it: the call returns false and the
    // printer gets nothing more.
    EXPECT_FALSE(ImprimirTicketFactura(*Datos->Alias, 8));
    EXPECT_EQ(salida_.llamadas.size(), 1);
}
