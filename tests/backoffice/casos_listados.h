#pragma once
// The shop's listings over a real data module and a small shop: every listing rendered to text
// against its golden file (tests/backoffice/golden/listados/<layout>.txt), the rows each one
// keeps or leaves out, the values bound into their queries, the spreadsheet read back, and the
// shared datasets left where the windows had them. Included by one test file per engine.

#include <QDir>
#include <QFile>

#include "app/reloj.h"
#include "backoffice/reports.h"
#include "platform/db/consulta.h"
#include "platform/zip/lectura_zip.h"
#include "tests/counter/entorno_impresion.h"
#include "tests/support/golden_informe.h"

class ListadosTest : public EntornoImpresion {
  protected:
    void SetUp() override {
        EntornoImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Reloj::Fijar(QDateTime(QDate(2024, 6, 7), QTime(20, 30)));
        Reports = &reports_;
        Impresora("Tickets", "Tiquets");
        TTabla& emp = *Datos->tbEmp;
        emp.Edit();
        emp.FieldByName("Direccion").SetAsString("C/ Mayor, 1");
        emp.Post();
        Sql("INSERT INTO Colores (Tipo, Nombre) VALUES (2, 'Rojo'), (1, 'Azul')");
        Sql("INSERT INTO Observaciones (Tipo, Nombre) VALUES (1, 'Cuello'), (2, 'Mancha')");
        Sql("INSERT INTO Vendedores (Tipo, Nombre, SERIE, NUMERO) VALUES (1, 'Begoña', 'A', 57)");
        Sql("INSERT INTO Fpago (Tipo, Nombre, ClasePago) VALUES (1, 'Contado', 'C'), "
            "(2, 'Tarjeta', 'T')");
        Sql("INSERT INTO Tipiva (Tipo, Nombre, Porcentaje) VALUES (2, 'Reducido', 10), "
            "(1, 'General', 21)");
        Sql("INSERT INTO Articulos (Referencia, Articulo, Familia, Precio, Almacen) VALUES "
            "('EDR', 'Edredón nórdico', 'HOGAR', 12.5, 2), ('CAM', 'Camisa', 'ROPA', 3.5, 1)");
        Sql("INSERT INTO Clientes (Numero, Nombre) VALUES (8, 'MARÍA NÚÑEZ'), "
            "(12, 'Luis O''Brien')");
        // Three tickets of 5, 6 and 7 June; the first two paid, one of them by a payment type
        // since deleted.
        Sql("INSERT INTO Tickets (Ticket, Fecha, Entrega, Cliente, Nombre, Total, Entregado, "
            "Fpago, Serie) VALUES "
            "(121, '2024-06-05', '2024-06-08', 8, 'MARÍA NÚÑEZ', 19.5, 19.5, 2, 'A'), "
            "(122, '2024-06-06', '2024-06-09', 12, 'Luis O''Brien', 10.01, 10.01, 9, 'A'), "
            "(123, '2024-06-07', '2024-06-10', 8, 'MARÍA NÚÑEZ', 0, 0, 1, 'A')");
        Sql("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Color, Observaciones, "
            "Cantidad, Precio, Total, Serie, Resguardo, Almacen, Numero, Entregado) VALUES "
            "(121, '2024-06-05', 'CAM', 'Camisa', 'Azul', 'Cuello', 2, 3.5, 7, 'A', 57.3, 1, "
            "14, NULL), "
            "(121, '2024-06-05', 'EDR', 'Edredón nórdico', NULL, NULL, 1, 12.5, 12.5, 'A', 58, "
            "2, 0, NULL), "
            "(122, '2024-06-06', 'CAM', 'Camisa', 'Rojo', NULL, 1, 10.01, 10.01, 'A', 59, 1, 3, "
            "'2024-06-07'), "
            "(123, '2024-06-07', 'CAM', 'Camisa', NULL, 'Mancha', 1, 0, 0, 'A', 60, 1, NULL, "
            "NULL)");
        Sql("INSERT INTO Caja (Fecha, Concepto, Fpago, Cobros, Pagos, Cerrado) VALUES "
            "('2024-06-05', 'Ticket 121', 2, 19.5, 0, 'N'), "
            "('2024-06-06', 'Ticket 122', 9, 10.01, 0, 'N'), "
            "('2024-06-06', 'Compra de perchas', 1, 0, 4.2, 'N'), "
            "('2024-06-07', 'Nada', 1, 0, 0, 'N')");
        Sql("INSERT INTO TicketFinal (Numero, TicketAlbaran, Fecha, Cliente, Nombre, Nif, Bases, "
            "Tipo, Cuotas, Total) VALUES "
            "(1, 121, '2024-06-05', 8, 'MARÍA NÚÑEZ', '12345678Z', 16.12, 21, 3.38, 19.5), "
            "(2, 122, '2024-06-06', 12, 'Luis O''Brien', NULL, 8.27, 21, 1.74, 10.01)");
        Datos->tbTickets->Refresh();
    }
    void TearDown() override {
        Reports = nullptr;
        Reloj::Soltar();
        EntornoImpresion::TearDown();
    }

    static PeticionListado Junio(int desde = 5, int hasta = 7,
                                 SalidaListado salida = SalidaListado::Pantalla) {
        PeticionListado p;
        p.desde = QDate(2024, 6, desde);
        p.hasta = QDate(2024, 6, hasta);
        p.salida = salida;
        p.cliente = 8;
        p.nombreCliente = QString::fromUtf8("MARÍA NÚÑEZ");
        return p;
    }
    // The text of the listing as it went to the screen or the ticket printer.
    QString Texto(Listado l, PeticionListado p) {
        const int vistas = salida_.vistas.size(), textos = salida_.textos.size();
        EXPECT_TRUE(reports_.Ejecutar(l, p)) << DescripcionDe(l).informe.toStdString() << " "
                                             << msg_->Textos().join("|").toStdString();
        if (p.salida == SalidaListado::Pantalla) {
            return salida_.vistas.size() > vistas ? salida_.vistas.last() : QString();
        }
        return salida_.textos.size() > textos ? salida_.textos.last() : QString();
    }
    static QString Golden(const QString& informe) {
        return QStringLiteral(VELTLAV_GOLDEN "/backoffice/golden/listados/%1.txt").arg(informe);
    }

    TReports reports_;
};

TEST_P(ListadosTest, CadaListadoEsElGuardado) {
    for (Listado l : TodosLosListados()) {
        const DescripcionListado& d = DescripcionDe(l);
        CompararTextoGolden(Golden(d.informe), Texto(l, Junio()));
        if (!d.informeTicket.isEmpty() && d.informeTicket != d.informe) {
            CompararTextoGolden(Golden(d.informeTicket),
                                Texto(l, Junio(5, 7, SalidaListado::Tickets)));
        }
    }
    // The screen goes to the listings printer, the narrow layouts at once to the tickets one.
    EXPECT_TRUE(salida_.llamadas.contains("previsualizar Listados-HP"));
    EXPECT_TRUE(salida_.llamadas.contains("imprimir Tiquets"));
    EXPECT_FALSE(Estado.Imprimiendo);
}

TEST_P(ListadosTest, AmbosExtremosDelRangoEntranYUnRangoInvertidoLoDice) {
    // Only the 6th: ticket 122 and nothing else.
    const QString dia = Texto(Listado::Albaranes, Junio(6, 6));
    EXPECT_TRUE(dia.contains("122")) << dia.toStdString();
    EXPECT_FALSE(dia.contains("121")) << dia.toStdString();
    EXPECT_FALSE(dia.contains("MARÍA")) << dia.toStdString();
    // An end before the start says there is nothing to print, and nothing is printed.
    const int vistas = salida_.vistas.size(), textos = salida_.textos.size();
    for (SalidaListado s : {SalidaListado::Pantalla, SalidaListado::Tickets}) {
        EXPECT_FALSE(reports_.Ejecutar(Listado::Albaranes, Junio(7, 5, s)));
        EXPECT_EQ(msg_->UltimoTexto(), TReports::TextoSinRegistros());
    }
    EXPECT_EQ(msg_->Cuantos(), 2);
    EXPECT_EQ(salida_.vistas.size(), vistas);
    EXPECT_EQ(salida_.textos.size(), textos);
}

TEST_P(ListadosTest, LasFilasQueCadaListadoLlevaODeja) {
    // The garment on hanger 0 is not hung; the delivered one is not on the conveyor.
    const QString perchero = Texto(Listado::PrendasPerchero, Junio());
    EXPECT_TRUE(perchero.contains("Camisa"));
    EXPECT_FALSE(perchero.contains(QString::fromUtf8("Edredón"))) << perchero.toStdString();
    EXPECT_EQ(perchero.count("Camisa"), 1) << perchero.toStdString();
    // A collection whose payment type is gone is still counted.
    const QString ventas = Texto(Listado::VentasFormaPago, Junio());
    EXPECT_TRUE(ventas.contains("(sin forma de pago)")) << ventas.toStdString();
    EXPECT_TRUE(ventas.contains("29,51")) << ventas.toStdString();
    // Rows with neither a collection nor a payment stay out of the cash listing; the one
    // without its payment type says so.
    const QString caja = Texto(Listado::Caja, Junio());
    EXPECT_FALSE(caja.contains("Nada"));
    EXPECT_TRUE(caja.contains("(sin forma de pago)")) << caja.toStdString();
    // The customer number is a bound value: another customer's lines stay out.
    PeticionListado otro = Junio();
    otro.cliente = 12;
    otro.nombreCliente = "Luis O'Brien";
    const QString cliente = Texto(Listado::TicketsCliente, otro);
    EXPECT_TRUE(cliente.contains("CLIENTE : 12 Luis O'Brien")) << cliente.toStdString();
    EXPECT_FALSE(cliente.contains("121"));
}

TEST_P(ListadosTest, SinPrendasEnElPercheroLoDiceYNoImprime) {
    Sql("UPDATE Lineas SET Numero = NULL");
    EXPECT_FALSE(reports_.Ejecutar(Listado::PrendasPerchero, Junio()));
    EXPECT_EQ(msg_->Textos(), QStringList(" No existen registros que imprimir "));
    // The day's totals with no tickets: nothing at all.
    msg_->Limpiar();
    EXPECT_FALSE(reports_.Ejecutar(Listado::AlbaranesPorDias, Junio(1, 2)));
    EXPECT_EQ(msg_->Cuantos(), 0);
    EXPECT_TRUE(salida_.llamadas.isEmpty());
}

TEST_P(ListadosTest, LosDatosCompartidosSeQuedanComoEstaban) {
    TTabla& tickets = *Datos->tbTickets;
    tickets.FindKey({122});
    for (const SalidaListado s : {SalidaListado::Pantalla, SalidaListado::Tickets}) {
        PeticionListado p = Junio(5, 7, s);
        p.orden = 1;
        ASSERT_TRUE(reports_.Ejecutar(Listado::Albaranes, p));
    }
    EXPECT_EQ(tickets.FieldByName("Ticket").AsInteger(), 122);
    EXPECT_FALSE(tickets.Filtered());
    EXPECT_EQ(tickets.IndexFieldNames(), "Ticket");
}

TEST_P(ListadosTest, LaHojaDeCalculoLlevaLasEtiquetasYLosNumeros) {
    PeticionListado p = Junio(5, 7, SalidaListado::Excel);
    p.orden = 1;  // by name
    p.fichero = Temporal() + "/albaranes.xlsx";
    ASSERT_TRUE(reports_.Ejecutar(Listado::Albaranes, p));
    EXPECT_EQ(msg_->Textos(), QStringList("Fichero generado correctamente"));
    ASSERT_TRUE(QDir().mkpath(Temporal() + "/x"));
    ASSERT_TRUE(ExtraerZip(p.fichero, Temporal() + "/x", {}, OpcionesExtraccion{}).Correcto());
    // Written row by row, the texts stand in the sheet itself.
    QFile hoja(Temporal() + "/x/xl/worksheets/sheet1.xml");
    ASSERT_TRUE(hoja.open(QIODevice::ReadOnly));
    const QString celdas = QString::fromUtf8(hoja.readAll());
    for (const char* t : {"<t>Albarán</t>", "<t>Fecha</t>", "<t>Cliente</t>", "<t>Nombre</t>",
                          "<t>Importe</t>", "<t>Luis O"})
        EXPECT_TRUE(celdas.contains(QString::fromUtf8(t))) << t << celdas.toStdString();
    // By name: Luis's ticket first, the amounts as numbers.
    EXPECT_LT(celdas.indexOf("<v>122</v>"), celdas.indexOf("<v>121</v>")) << celdas.toStdString();
    EXPECT_TRUE(celdas.contains("<v>10.01</v>")) << celdas.toStdString();
    EXPECT_TRUE(salida_.llamadas.isEmpty());
}
