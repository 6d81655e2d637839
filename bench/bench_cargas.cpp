// The workload screen's query on a shop of years: 200,000 tickets due over two years and their
// 1,000,000 garment lines. One run of the screen's query (a week and a month, every state
// shown) and its counts through the program's query and the first rows a grid shows, against
// the same two statements in bare SQL through SQLite's C interface, reading every row, and
// against them written as a join from the lines to their tickets. All are measured in turns
// within one run, many times each, and compared by their medians: "ratio <name> <value>" with
// the absolute times beside.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/conexion_estacion.h"
#include "app/datos.h"
#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "counter/cargas_trabajo.h"
#include "platform/db/consulta.h"
#include "platform/paths/rutas.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kTickets = 200000;
constexpr int kRondas = 30;
// The rows a grid of the screen shows at first.
constexpr int kFilasVistas = 40;
const QDate kPrimerDia(2022, 1, 1);

[[noreturn]] void Fallar(const char* que) {
    std::fprintf(stderr, "bench_cargas: %s\n", que);
    std::exit(1);
}

double Ms(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// The company's tables made by the program, then filled with bare SQL: 274 tickets due each
// day, their garments on a hanger one in three, delivered one in five.
void Generar(TDatos& datos) {
    if (!datos.AbrirEmpresa(1)) Fallar("the company does not open");
    datos.Alias->Desconectar();
    sqlite3* db = AbrirC(ParametrosBaseEmpresa(1).fichero);
    RellenarTickets(db, kTickets);
    Exec(db, "BEGIN");
    Exec(db,
         "UPDATE \"Tickets\" SET \"Entrega\" = date('2022-01-01', '+' || (\"Ticket\" / 274) || "
         "' days')");
    Exec(db,
         "UPDATE \"Lineas\" SET \"Numero\" = \"Linea\" % 3, \"Entregado\" = CASE WHEN \"Linea\" "
         "% 5 = 0 THEN '2022-01-01' END");
    Exec(db, "COMMIT");
    sqlite3_close(db);
    if (!datos.AbrirEmpresa(1)) Fallar("the company does not open again");
}

// The statement with its named parameters as SQLite's own.
QByteArray TextoC(QString sql) {
    return sql.replace(QLatin1String(":fDesde"), QLatin1String("?1"))
        .replace(QLatin1String(":fHasta"), QLatin1String("?2"))
        .toUtf8();
}

// The statements as a join from the lines to their tickets, which SQLite runs over every line.
QString DesdeLasLineas(QString sql) {
    return sql.replace(
        QLatin1String("FROM Tickets b\n   CROSS JOIN Lineas a\nWHERE a.Ticket = b.Ticket AND"),
        QLatin1String("FROM Lineas a\n   INNER JOIN Tickets b ON (a.Ticket = b.Ticket)\nWHERE"));
}

// The screen's two statements in bare SQL, every row read; or the same from the lines.
class Desnudo {
  public:
    explicit Desnudo(bool desdeLineas) {
        db_ = AbrirC(ParametrosBaseEmpresa(1).fichero);
        const EstadosCargas todos{true, true, true};
        QString lineas = ConsultaCargas(todos), cuenta = ConsultaRecuentoCargas(todos);
        if (desdeLineas) {
            lineas = DesdeLasLineas(lineas);
            cuenta = DesdeLasLineas(cuenta);
            if (!lineas.contains(QLatin1String("INNER JOIN"))) Fallar("the join is not the same");
        }
        Preparar(&lineas_, TextoC(lineas));
        Preparar(&cuenta_, TextoC(cuenta));
    }
    ~Desnudo() {
        sqlite3_finalize(lineas_);
        sqlite3_finalize(cuenta_);
        sqlite3_close(db_);
    }

    // Milliseconds of one run; `filas` gets how many lines it read.
    double Consultar(const PeriodoCargas& p, int& filas) {
        const QByteArray desde = p.desde.toString(Qt::ISODate).toUtf8();
        const QByteArray hasta = p.hasta.toString(Qt::ISODate).toUtf8();
        const Reloj::time_point inicio = Reloj::now();
        filas = 0;
        for (sqlite3_stmt* s : {lineas_, cuenta_}) {
            sqlite3_bind_text(s, 1, desde.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, hasta.constData(), -1, SQLITE_STATIC);
        }
        while (sqlite3_step(lineas_) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(lineas_); ++c)
                sqlite3_column_value(lineas_, c);
            ++filas;
        }
        sqlite3_reset(lineas_);
        if (sqlite3_step(cuenta_) != SQLITE_ROW) Fallar(sqlite3_errmsg(db_));
        sqlite3_reset(cuenta_);
        return Ms(inicio);
    }

  private:
    void Preparar(sqlite3_stmt** s, const QByteArray& sql) {
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, s, nullptr) != SQLITE_OK)
            Fallar(sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* lineas_ = nullptr;
    sqlite3_stmt* cuenta_ = nullptr;
};

// Milliseconds of one run of the screen: its query and counts, and the rows the grid shows.
double Pantalla(TCargasTrabajo& cargas, const PeriodoCargas& p, int& filas) {
    const Reloj::time_point inicio = Reloj::now();
    const RecuentoCargas r = cargas.Consultar(p, {true, true, true});
    TConsulta& q = *cargas.Consulta();
    int vistas = 0;
    for (q.First(); !q.Eof() && vistas < kFilasVistas; q.Next(), ++vistas) {
        for (int c = 0; c < q.FieldCount(); ++c) q.Fields(c).DisplayText();
    }
    const double ms = Ms(inicio);
    filas = r.pendientes + r.terminados + r.entregados;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    Rutas::Iniciar(carpeta.path() + "/datos", carpeta.path() + "/config");
    TDatos datos;
    Datos = &datos;
    if (!datos.DataModuleCreate()) Fallar("the data module does not start");
    const Reloj::time_point generando = Reloj::now();
    Generar(datos);
    std::printf("generated %d tickets, %d lines in %.1f s\n", kTickets, 5 * kTickets,
                std::chrono::duration<double>(Reloj::now() - generando).count());

    TCargasTrabajo cargas(datos.Alias);
    Desnudo desnudo(false), desdeLineas(true);
    // A day in the middle of the two years.
    const QDate hoy = kPrimerDia.addDays(400);
    const struct {
        const char* nombre;
        PeriodoCargas periodo;
    } rangos[] = {{"semana", PeriodoDeRango(RangoCargas::Semana, hoy)},
                  {"mes", PeriodoDeRango(RangoCargas::EntreFechas, hoy)}};
    for (const auto& r : rangos) {
        std::vector<double> programa, sql, lineas;
        int filasPrograma = 0, filasSql = 0, filasLineas = 0;
        // A first run of each, not counted: statements get prepared, pages read.
        Pantalla(cargas, r.periodo, filasPrograma);
        desnudo.Consultar(r.periodo, filasSql);
        desdeLineas.Consultar(r.periodo, filasLineas);
        for (int i = 0; i < kRondas; ++i) {
            programa.push_back(Pantalla(cargas, r.periodo, filasPrograma));
            sql.push_back(desnudo.Consultar(r.periodo, filasSql));
            lineas.push_back(desdeLineas.Consultar(r.periodo, filasLineas));
        }
        if (filasPrograma != filasSql || filasSql != filasLineas)
            Fallar("the screen and the bare SQL count other lines");
        std::printf(
            "ratio cargas_%s_vs_sql_desnudo %.3f  (screen %.1f ms, bare SQL %.1f ms, %d lines, "
            "medians of %d runs each)\n",
            r.nombre, Mediana(programa) / Mediana(sql), Mediana(programa), Mediana(sql), filasSql,
            kRondas);
        std::printf(
            "ratio cargas_%s_vs_join_desde_lineas %.3f  (screen %.1f ms, bare SQL from the lines "
            "%.1f ms)\n",
            r.nombre, Mediana(programa) / Mediana(lineas), Mediana(programa), Mediana(lineas));
    }
    Datos = nullptr;
    return 0;
}
