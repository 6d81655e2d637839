// The day's ticket listing ("&6.- Relación albaranes", layout "fr012") of one day of 200
// tickets, run through the report module and written to PDF, on a company that has used the
// program for years (200,000 tickets, 1,000,000 lines, 1,000 days) against a company of 200
// tickets (1,000 lines, all of that one day). Both are measured in turns within one run and
// compared by their medians: "ratio <name> <value>" with the absolute times beside.
//
// Then the same listing of 50 days (10,000 tickets, some 200 pages) on the large company: the
// process's peak memory after it against the peak after the one-day listings, a ratio near 1
// when the pages are not kept (bench_informes measures the report layer alone the same way, a
// process per run).

#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/conexion_estacion.h"
#include "app/estado.h"
#include "app/informes_datos.h"
#include "backoffice/reports.h"
#include "bench/empresa_mostrador.h"
#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "platform/report/pintor_informe.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kRondas = 15;
constexpr int kTicketsPorDia = 200;

// The preview of the listing, written to a PDF file instead of shown.
class SalidaPdf : public SalidaInforme {
  public:
    explicit SalidaPdf(QString ruta) : ruta_(std::move(ruta)) {}
    QStringList ImpresorasInstaladas() const override { return {"Listados"}; }
    QString ImpresoraPredeterminada() const override { return "Listados"; }
    bool Imprimir(const PaginasInforme&, const QString&, QString*) override { return false; }
    void Previsualizar(const PaginasInforme& informe, const QString&) override {
        QString error;
        if (!PintorInforme::ExportarPdf(informe, ruta_, &error)) {
            std::fprintf(stderr, "bench_listados: %s\n", qPrintable(error));
            std::exit(1);
        }
    }
    void Disenar(const DisenoInforme&, const QString&, const ContextoInforme&) override {}

  private:
    QString ruta_;
};

// Ticket i is dated on day (i - 1) / 200 from 1 January 2020: 200 tickets a day.
void RepartirPorDias(const EmpresaGenerada& e) {
    sqlite3* db = AbrirC(ParametrosBaseEmpresa(e.numero).fichero);
    const QByteArray sql = QStringLiteral(
                               "UPDATE \"Tickets\" SET \"Fecha\" = date('2020-01-01', '+' || "
                               "((\"Ticket\" - 1) / %1) || ' days')")
                               .arg(kTicketsPorDia)
                               .toUtf8();
    Exec(db, sql.constData());
    sqlite3_close(db);
}

double Listar(TDatos& datos, const QDate& dia, int dias = 1) {
    Datos = &datos;
    PeticionListado p;
    p.desde = dia;
    p.hasta = dia.addDays(dias - 1);
    const auto inicio = Reloj::now();
    if (!Reports->Ejecutar(Listado::Albaranes, p)) {
        std::fprintf(stderr, "bench_listados: the listing did not run\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    EmpresasMostrador e;
    RepartirPorDias(e.grande);
    RepartirPorDias(e.pequena);
    QTemporaryDir carpeta;
    SalidaPdf salida(carpeta.filePath("listado.pdf"));
    InstalarSalidaInformes(&salida, {});
    TReports reports;
    Reports = &reports;
    PuestoMostrador grande(e.Principal(), e.grande), pequena(e.Principal(), e.pequena);
    // A day in the middle of the years of the large company; the only day of the small one.
    const QDate diaGrande = QDate(2020, 1, 1).addDays(e.grande.tickets / kTicketsPorDia / 2);
    const QDate diaPequena(2020, 1, 1);
    // A first round of each, not counted: statements get prepared, pages read.
    Listar(grande.Modulo(), diaGrande);
    Listar(pequena.Modulo(), diaPequena);
    std::vector<double> g, p;
    for (int r = 0; r < kRondas; ++r) {
        g.push_back(Listar(grande.Modulo(), diaGrande));
        p.push_back(Listar(pequena.Modulo(), diaPequena));
    }
    const double mg = Mediana(g), mp = Mediana(p);
    std::printf(
        "ratio listado_dia_pdf_200k_vs_200_tickets %.3f  (%.1f ms at 200,000 tickets, %.1f ms "
        "at 200, %d tickets listed, medians of %d)\n",
        mg / mp, mg, mp, kTicketsPorDia, kRondas);
    const long antes = PicoKb();
    const double largo = Listar(grande.Modulo(), diaGrande, 50);
    const long despues = PicoKb();
    std::printf(
        "ratio listado_pico_memoria_10000_vs_200_tickets %.3f  (peak %ld kB after the 10,000 "
        "tickets, %ld kB after the 200; %.0f ms)\n",
        double(despues) / double(antes), despues, antes, largo);
    Reports = nullptr;
    InstalarSalidaInformes(nullptr, {});
    Datos = &e.Principal();
    return 0;
}
