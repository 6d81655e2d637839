// The dataset layer against bare SQLite on a generated company of 200,000 tickets and
// 1,000,000 lines: opening a table and reading its first rows, locating by key, posting lines
// one commit each, and walking every line with bounded memory, each beside the same work done
// with bare sqlite3 calls. Each comparison is printed as "ratio <name> <value>" with the
// absolute times beside.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "platform/db/sesion.h"
#include "platform/db/tabla.h"

namespace {

// The table definitions the dataset layer works with. They are built once, on the first call, and
// live until the program ends, because Capa hands their address to its database. The bare SQLite
// benchmarks do not use them.
const QList<TablaDef>& Catalogo() {
    static const QList<TablaDef> tablas = [] {
        using T = TipoCampo;
        IndiceDef pkTicket;
        pkTicket.opciones = IdxPrimario | IdxUnico | IdxMantenido;
        pkTicket.campos = {"Ticket"};
        // Copied for its primary and unique options; only the key field is replaced on the next
        // line.
        IndiceDef pkLinea = pkTicket;
        pkLinea.campos = {"Linea"};
        // Not unique, since the lines of one ticket share its number. The opening and walking
        // benchmarks choose this index by name.
        IndiceDef porTicket;
        porTicket.nombre = "iLineas2";
        porTicket.numero = 256;
        porTicket.opciones = IdxMantenido | IdxSinMayusculas;
        porTicket.campos = {"Ticket"};
        QList<TablaDef> l;
        l << TablaDef{"Tickets.DB",
                      "ANSISPAN",
                      {{"Ticket", T::Entero, 1},
                       {"Vendedor", T::Corto, 1},
                       {"Fecha", T::Fecha, 1},
                       {"Cliente", T::Entero, 1},
                       {"Nombre", T::Alfa, 30},
                       {"Total", T::Numero, 1},
                       {"Serie", T::Alfa, 1},
                       {"Cerrado", T::Alfa, 1}},
                      {pkTicket},
                      {}};
        l << TablaDef{"Lineas.DB",
                      "DBWINUS0",
                      {{"Linea", T::Autoinc, 1},
                       {"Ticket", T::Entero, 1},
                       {"Fecha", T::Fecha, 1},
                       {"Articulo", T::Alfa, 5},
                       {"Descripcion", T::Alfa, 20},
                       {"Color", T::Alfa, 15},
                       {"Cantidad", T::Numero, 1},
                       {"Precio", T::Numero, 1},
                       {"Total", T::Numero, 1},
                       {"Serie", T::Alfa, 1},
                       {"Resguardo", T::Numero, 1},
                       {"Almacen", T::Corto, 1}},
                      {pkLinea, porTicket},
                      {}};
        return l;
    }();
    return tablas;
}

struct Empresa {
    QString fichero;
    int tickets;
};

// Created on first use and removed with its contents at exit. Both companies put their database
// here, so the benchmarks that write change only temporary files.
QTemporaryDir& Carpeta() {
    static QTemporaryDir dir;
    return dir;
}

// Generated on the first call and then shared by the benchmarks. main calls it before running
// them, so that the generation falls in nobody's time.
const Empresa& Grande() {
    static const Empresa e = [] {
        Empresa g{Carpeta().path() + "/grande.db", 200000};
        Generar(g.fichero, g.tickets);
        return g;
    }();
    return e;
}

// The same generator with a thousandth of the tickets. If opening a table and reading 50 rows does
// not depend on its size, the ratio between the two companies stays near 1.
const Empresa& Pequena() {
    static const Empresa e = [] {
        Empresa p{Carpeta().path() + "/pequena.db", 200};
        Generar(p.fichero, p.tickets);
        return p;
    }();
    return e;
}

// A session with its database connected to one file, as the layer's benchmarks need it. They build
// it before their timed loop, so connecting is not measured, and declare their tables after it, so
// the tables are destroyed while the connection still exists.
struct Capa {
    TSesion sesion;
    TBaseDatos* base;
    explicit Capa(const QString& fichero) {
        base = &sesion.Base("Nadrel");
        ParametrosConexion p;
        p.fichero = fichero;
        base->Conectar(p);
        base->EstablecerTablas(&Catalogo());
    }
};

// The highest resident memory, in KB, seen during the layer's walks. It stays 0 when that
// benchmark does not run, and main then prints no memory ratio.
long g_rssMaximoKb = 0;

void AbrirYLeer50(benchmark::State& estado, const Empresa& e) {
    Capa capa(e.fichero);
    for (auto _ : estado) {
        // The table object is new in each iteration, so creating, opening and closing it are part
        // of the time along with the 50 rows.
        TTabla t(capa.base);
        t.SetTableName("Lineas.DB");
        t.SetIndexName("iLineas2");
        t.Open();
        double suma = 0;
        for (int i = 0; i < 50 && !t.Eof(); ++i, t.Next()) suma += t.FieldByName("Total").AsFloat();
        benchmark::DoNotOptimize(suma);
    }
}

void BM_AbrirYLeer50_Pequena(benchmark::State& s) { AbrirYLeer50(s, Pequena()); }
void BM_AbrirYLeer50_Grande(benchmark::State& s) { AbrirYLeer50(s, Grande()); }

// The table is opened once, outside the loop; each iteration pays for one search by key and the
// reading of one field.
void BM_LocateClave_Capa(benchmark::State& estado) {
    Capa capa(Grande().fichero);
    TTabla t(capa.base);
    t.SetTableName("Tickets.DB");
    t.Open();
    // The same seed as in the bare SQLite benchmark, so both sides draw the same sequence of keys.
    QRandomGenerator azar(7);
    for (auto _ : estado) {
        // bounded gives 0 to 199,999, and adding 1 gives 1 to 200,000, the range of the generated
        // ticket numbers, so each search is expected to find its row.
        const int clave = int(azar.bounded(Grande().tickets)) + 1;
        if (!t.Locate("Ticket", {clave})) estado.SkipWithError("not found");
        benchmark::DoNotOptimize(t.FieldByName("Total").AsFloat());
    }
}

// The statement is prepared once and reset after each search, so the time covers binding, stepping
// and reading but no parsing of SQL.
void BM_LocateClave_SqliteC(benchmark::State& estado) {
    sqlite3* db = AbrirC(Grande().fichero);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM \"Tickets\" WHERE \"Ticket\" = ?", -1, &q,
                       nullptr);
    QRandomGenerator azar(7);
    for (auto _ : estado) {
        sqlite3_bind_int(q, 1, int(azar.bounded(Grande().tickets)) + 1);
        if (sqlite3_step(q) != SQLITE_ROW) estado.SkipWithError("not found");
        // Every column is read, as the dataset reads the whole row.
        double suma = 0;
        for (int c = 0; c < sqlite3_column_count(q); ++c) {
            if (sqlite3_column_type(q, c) == SQLITE_TEXT) {
                // Asking for the text as well as its length makes SQLite deliver the value. A text
                // of 6 bytes adds 6 + 1 = 7; the sum matters only as something the compiler must
                // not discard.
                suma += double(sqlite3_column_bytes(q, c)) + (sqlite3_column_text(q, c) != nullptr);
            } else {
                suma += sqlite3_column_double(q, c);
            }
        }
        benchmark::DoNotOptimize(suma);
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}

constexpr int kGrabaciones = 10000;

// Each Post is a separate write, matched on the bare side by one transaction per row. The rows are
// not removed afterwards: they stay in the large company, and a walk that runs later reads them
// too.
void BM_Grabar10000_Capa(benchmark::State& estado) {
    Capa capa(Grande().fichero);
    TTabla t(capa.base);
    t.SetTableName("Lineas.DB");
    t.Open();
    for (auto _ : estado) {
        for (int i = 0; i < kGrabaciones; ++i) {
            t.Append();
            // Numbers from 900,000 to 909,999 lie far above the 200,000 generated tickets, so the
            // new lines join none of those. Linea is left unset, being the autoincrement key.
            t.FieldByName("Ticket").SetAsInteger(900000 + i);
            t.FieldByName("Fecha").SetAsDate(QDate(2024, 5, 6));
            t.FieldByName("Articulo").SetAsString("CAM");
            t.FieldByName("Descripcion").SetAsString("Camisa");
            t.FieldByName("Cantidad").SetAsFloat(1);
            t.FieldByName("Precio").SetAsFloat(2.5);
            t.FieldByName("Total").SetAsFloat(2.5);
            t.Post();
        }
    }
}

void BM_Grabar10000_SqliteC(benchmark::State& estado) {
    sqlite3* db = AbrirC(Grande().fichero);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO \"Lineas\" (\"Ticket\", \"Fecha\", \"Articulo\", "
                       "\"Descripcion\", \"Cantidad\", \"Precio\", \"Total\") VALUES (?, ?, ?, ?, "
                       "?, ?, ?)",
                       -1, &q, nullptr);
    for (auto _ : estado) {
        for (int i = 0; i < kGrabaciones; ++i) {
            // An explicit transaction around each row keeps the commits at 10,000. One transaction
            // around the whole loop would save nearly all the disk syncs and measure something
            // else.
            Exec(db, "BEGIN IMMEDIATE");
            sqlite3_bind_int(q, 1, 900000 + i);
            sqlite3_bind_text(q, 2, "2024-05-06", -1, SQLITE_STATIC);
            sqlite3_bind_text(q, 3, "CAM", -1, SQLITE_STATIC);
            sqlite3_bind_text(q, 4, "Camisa", -1, SQLITE_STATIC);
            sqlite3_bind_double(q, 5, 1);
            sqlite3_bind_double(q, 6, 2.5);
            sqlite3_bind_double(q, 7, 2.5);
            sqlite3_step(q);
            // The reset makes the statement ready for the next row; bindings survive it, but each
            // turn sets all seven again.
            sqlite3_reset(q);
            Exec(db, "COMMIT");
        }
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}

void BM_Recorrer1M_Capa(benchmark::State& estado) {
    Capa capa(Grande().fichero);
    for (auto _ : estado) {
        TTabla t(capa.base);
        t.SetTableName("Lineas.DB");
        t.SetIndexName("iLineas2");
        t.Open();
        long filas = 0;
        double suma = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            suma += t.FieldByName("Total").AsFloat();
            // Memory is sampled while the walk is under way, every 50,000 rows, or 20 times in a
            // million, because a peak could be gone by the end. Sampling more often would weigh on
            // the measured time.
            if (++filas % 50000 == 0) g_rssMaximoKb = std::max(g_rssMaximoKb, RssKb());
        }
        g_rssMaximoKb = std::max(g_rssMaximoKb, RssKb());
        benchmark::DoNotOptimize(suma);
        // Shown in the report beside the times, so that both sides can be seen to have walked as
        // many rows.
        estado.counters["filas"] = double(filas);
    }
}

// The same walk with bare sqlite3 steps in the same order, every column read.
void BM_Recorrer1M_SqliteC(benchmark::State& estado) {
    sqlite3* db = AbrirC(Grande().fichero);
    sqlite3_stmt* q = nullptr;
    // Rows of the same ticket are ordered by rowid, which is how an SQLite index on Ticket already
    // stores them.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM \"Lineas\" ORDER BY \"Ticket\", rowid", -1, &q,
                       nullptr);
    for (auto _ : estado) {
        long filas = 0;
        double suma = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                if (sqlite3_column_type(q, c) == SQLITE_TEXT) {
                    suma +=
                        double(sqlite3_column_bytes(q, c)) + (sqlite3_column_text(q, c) != nullptr);
                } else {
                    suma += sqlite3_column_double(q, c);
                }
            }
            ++filas;
        }
        sqlite3_reset(q);
        benchmark::DoNotOptimize(suma);
        estado.counters["filas"] = double(filas);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// Posts are dominated by the disk's syncs, and walks by the cache: each side runs five times,
// interleaved with the others, and the medians are compared.
constexpr int kRepeticiones = 5;

// These four fix no iteration count: the library repeats such short operations until the time is
// long enough to measure.
BENCHMARK(BM_AbrirYLeer50_Pequena)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirYLeer50_Grande)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocateClave_Capa)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocateClave_SqliteC)->Unit(benchmark::kMicrosecond);
// One iteration is already 10,000 posts or a full walk, so the count is fixed at 1 and the
// repetitions supply the samples.
BENCHMARK(BM_Grabar10000_Capa)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepeticiones);
BENCHMARK(BM_Grabar10000_SqliteC)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepeticiones);
BENCHMARK(BM_Recorrer1M_Capa)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepeticiones);
BENCHMARK(BM_Recorrer1M_SqliteC)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepeticiones);

// Keeps each benchmark's wall and CPU times (the medians of repeated ones) so that the
// comparisons can be printed at the end.
class Recogedor : public benchmark::ConsoleReporter {
  public:
    // Plain text, so that the ratio lines stand alone.
    Recogedor() : ConsoleReporter(OO_Tabular) {}
    struct Tiempos {
        double real, cpu;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Single runs arrive with an empty aggregate name and the aggregates after them, so
            // the median overwrites what the runs left. Runs of 210, 200, 205, 220 and 190 leave
            // 190 at first, then 205. Mean and deviation are passed over. The key is the bare
            // function name, without the suffixes for iterations and repetitions, and so matches
            // the names given to Ratio.
            if (r.aggregate_name.empty() || r.aggregate_name == "median")
                tiempos[r.run_name.function_name] = {r.GetAdjustedRealTime(),
                                                     r.GetAdjustedCPUTime()};
        }
    }
    std::map<std::string, Tiempos> tiempos;
};

// Divides the time of a by that of b: 3 us against 2 us prints 1.500, so above 1 means a is
// slower. The unit is only a label and must match the one both benchmarks were registered with.
void Ratio(const Recogedor& r, const char* nombre, const std::string& a, const std::string& b,
           const char* unidad) {
    const auto ia = r.tiempos.find(a), ib = r.tiempos.find(b);
    // A benchmark left out by a command line filter has no entry; its comparison is then skipped
    // without a message.
    if (ia == r.tiempos.end() || ib == r.tiempos.end() || ib->second.real <= 0) return;
    const auto& x = ia->second;
    const auto& y = ib->second;
    std::printf("ratio %s %.3f  (cpu %.3f; %s %.3f %s, cpu %.3f; %s %.3f %s, cpu %.3f)\n", nombre,
                x.real / y.real, y.cpu > 0 ? x.cpu / y.cpu : 0.0, a.c_str(), x.real, unidad, x.cpu,
                b.c_str(), y.real, unidad, y.cpu);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The repetitions of the sides run interleaved, so that a slow moment of the disk or the
    // machine falls on both.
    std::vector<char*> args(argv, argv + argc);
    std::string intercalar = "--benchmark_enable_random_interleaving=true";
    // Placed right after the program name and before the user's own arguments, so that the same
    // flag given on the command line is read later and wins. The vector keeps a pointer into the
    // string, which must outlive Initialize.
    args.insert(args.begin() + 1, intercalar.data());
    int nArgs = int(args.size());
    benchmark::Initialize(&nArgs, args.data());
    // Both companies are generated here, ahead of the first measurement.
    Grande();
    Pequena();
    Recogedor r;
    benchmark::RunSpecifiedBenchmarks(&r);
    Ratio(r, "abrir_leer50_grande_vs_pequena", "BM_AbrirYLeer50_Grande", "BM_AbrirYLeer50_Pequena",
          "us");
    Ratio(r, "locate_clave_vs_sqlite", "BM_LocateClave_Capa", "BM_LocateClave_SqliteC", "us");
    Ratio(r, "grabar_10000_vs_sqlite", "BM_Grabar10000_Capa", "BM_Grabar10000_SqliteC", "ms");
    Ratio(r, "recorrer_1M_vs_sqlite", "BM_Recorrer1M_Capa", "BM_Recorrer1M_SqliteC", "ms");
    if (g_rssMaximoKb > 0) {
        // KB / 1024 gives MB, and 64 MB is the yardstick: 32,768 KB prints 0.500 and 32.0 MB.
        std::printf("ratio recorrer_1M_rss_vs_64MB %.3f  (%.1f MB resident at most)\n",
                    g_rssMaximoKb / 1024.0 / 64.0, g_rssMaximoKb / 1024.0);
    }
    benchmark::Shutdown();
    return 0;
}
