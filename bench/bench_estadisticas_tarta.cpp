// The sales per customer drawn as the statistics window draws them: "&Ver" pressed on a range of
// 5,000 customers against one of 500, each on a window just opened, the pie painted; and the
// same 5,000 slices handed to the chart one by one with the theme left to colour them, as a
// chart is usually filled. Measured in turns within one run and compared by medians:
// "ratio <name> <value>" with the absolute times beside. A pie that grows with its slices gives
// about 10 for ten times the customers.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/cableado_datos.h"
#include "app/conexion_estacion.h"
#include "app/datos.h"
#include "backoffice/gui/estad_ventas.h"
#include "backoffice/series_estadisticas.h"
#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "platform/paths/rutas.h"

namespace {

constexpr int kRondas = 7;
constexpr int kMuchos = 5000;
constexpr int kPocos = 500;
const QDate kDiaMuchos(2024, 3, 1);
const QDate kDiaPocos(2024, 3, 2);

[[noreturn]] void Fallar(const char* que) {
    std::fprintf(stderr, "bench_estadisticas_tarta: %s\n", que);
    std::exit(1);
}

// One ticket per customer: 5,000 customers buy on one day, 500 others on the next.
void Generar(TDatos& datos) {
    if (!datos.AbrirEmpresa(1)) Fallar("the company does not open");
    datos.Alias->Desconectar();
    sqlite3* db = AbrirC(ParametrosBaseEmpresa(1).fichero);
    RellenarTickets(db, kMuchos + kPocos);
    const QString sql = QStringLiteral(
                            "UPDATE \"Tickets\" SET \"Cliente\" = \"Ticket\", \"Total\" = 10 + "
                            "\"Ticket\" % 50, \"Fecha\" = CASE WHEN \"Ticket\" <= %1 THEN '%2' "
                            "ELSE '%3' END")
                            .arg(kMuchos)
                            .arg(kDiaMuchos.toString(Qt::ISODate), kDiaPocos.toString(Qt::ISODate));
    Exec(db, sql.toUtf8().constData());
    sqlite3_close(db);
}

// "&Ver" on a window just opened over the day, up to the pie on screen; the window's closing is
// not measured.
double VerEnVentana(TBaseDatos& empresa, const QDate& dia) {
    TEstadVentas ventana(empresa);
    ventana.show();
    QCoreApplication::processEvents();
    for (const char* nombre : {"Desde", "Hasta"})
        ventana.findChild<QDateEdit*>(nombre)->setDate(dia);
    auto* grafico = ventana.findChild<QChartView*>("Grafico");
    const double ms = Medir([&] {
        ventana.findChild<QPushButton*>("bVer")->click();
        QCoreApplication::processEvents();
        grafico->grab();
    });
    if (grafico->chart()->series().isEmpty()) Fallar("the window drew no pie");
    return ms;
}

// The same slices handed over one by one to a chart with a legend, the theme colouring them,
// their labels shown once the chart holds them.
double PorcionAPorcion(const QList<PorcionVentas>& porciones) {
    QChartView vista;
    vista.resize(760, 440);
    vista.show();
    QCoreApplication::processEvents();
    return Medir([&] {
        auto* tarta = new QPieSeries;
        for (const PorcionVentas& p : porciones) tarta->append(p.etiqueta, p.valor);
        vista.chart()->addSeries(tarta);
        for (QPieSlice* s : tarta->slices()) s->setLabelVisible(true);
        QCoreApplication::processEvents();
        vista.grab();
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    Rutas::Iniciar(carpeta.path() + "/datos", carpeta.path() + "/config");
    TDatos principal;
    Datos = &principal;
    if (!principal.DataModuleCreate()) Fallar("the data module does not start");
    Generar(principal);
    TDatos estacion;
    CablearDatos(estacion);
    estacion.General->Conectar(principal.General->Parametros());
    if (!estacion.AbrirEmpresa(1)) Fallar("the company does not open");
    TBaseDatos& empresa = *estacion.Alias;
    const QList<PorcionVentas> porciones = VentasClientesEntre(empresa, kDiaMuchos, kDiaMuchos);
    if (porciones.size() != kMuchos) Fallar("the day does not have its 5,000 customers");

    // A first run of each, not counted.
    VerEnVentana(empresa, kDiaMuchos);
    VerEnVentana(empresa, kDiaPocos);
    PorcionAPorcion(porciones);
    std::vector<double> muchos, pocos, tema;
    for (int r = 0; r < kRondas; ++r) {
        muchos.push_back(VerEnVentana(empresa, kDiaMuchos));
        pocos.push_back(VerEnVentana(empresa, kDiaPocos));
        tema.push_back(PorcionAPorcion(porciones));
    }
    ImprimirRatio("estadisticas_tarta_5000_vs_500_clientes", "5,000 customers", muchos,
                  "500 customers", pocos);
    ImprimirRatio("estadisticas_tarta_ventana_vs_porcion_a_porcion", "the window", muchos,
                  "slice by slice", tema);
    Datos = nullptr;
    return 0;
}
