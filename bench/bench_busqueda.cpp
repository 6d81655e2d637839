// Searches and grids over the customers of a shop that has used the program for years: per
// keystroke of the customer list's filter row and of the customer search, until the first 50
// rows are shown ("g", "gar", "garcia", "zzz" and a five-digit number), and an arrow key and
// Ctrl+End in a grid in name order; on 10,000 and on 1,000,000 customers, on SQLite and, when
// VELTLAV_PG names a server (./veltlav.sh bench starts one), on PostgreSQL. Each comparison is
// printed as "ratio <name> <time at 1,000,000 / time at 10,000>" with the medians beside.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/nombres.h"
#include "masterdata/clientes_reglas.h"
#include "platform/db/modelo_dataset.h"
#include "platform/db/objetos_busqueda.h"
#include "platform/db/sesion.h"
#include "platform/db/tabla.h"
#include "storage/catalogo.h"
#include "storage/creacion_tablas.h"

namespace {

constexpr int kPequena = 10000;
constexpr int kGrande = 1000000;
constexpr int kFilasVistas = 50;
// Five-digit numbers: a piece of some telephones, and a customer's number at both sizes.
const char* const kNumero = "12345";
const char* const kCliente = "10000";

const char* const kCalles[] = {"Mayor",    "Real",         "Sol",      "Luna",
                               "Goya",     "Alcalá",       "Princesa", "Gran Vía",
                               "Libertad", "Constitución", "Paz",      "Castilla"};
const char* const kPoblaciones[] = {"Zaragoza", "Huesca",    "Teruel", "Calatayud", "Ejea",
                                    "Tarazona", "Barbastro", "Monzón", "Alcañiz",   "Utebo"};

QString Digitos(Azar& a, int n) {
    QString r;
    for (int i = 0; i < n; ++i) r += QChar('0' + a(10));
    return r;
}

// The same customers every run: row n from its own number.
QVariantList Cliente(int numero) {
    Azar a{quint64(numero)};
    const QString nombre = NombreCliente(a);
    return {numero,
            nombre,
            Digitos(a, 8) + QChar('A' + a(26)),
            QStringLiteral("CALLE %1 %2").arg(De(kCalles, a)).arg(1 + a(200)),
            '9' + Digitos(a, 8),
            a(10) < 7 ? QVariant('6' + Digitos(a, 8)) : QVariant(),
            De(kPoblaciones, a),
            QStringLiteral("Zaragoza")};
}

const QStringList kColumnasCliente = {"Numero",   "Nombre",    "Dni",       "Direccion",
                                      "Telefono", "Telefono2", "Poblacion", "Provincia"};

struct Base {
    QString nombre;
    int clientes;
    TSesion sesion;
    TBaseDatos* base = nullptr;
};

void Sql(TBaseDatos& b, const QString& sql) { b.EjecutarDirecto(sql, QStringLiteral("bench")); }

// The customers table with `n` customers written in one transaction, its indexes and search
// objects made afterwards, as a restore would, and the statistics taken.
void Llenar(TBaseDatos& b, int n) {
    const TablaDef& t = *TablaEmpresa("Clientes.DB");
    const Motor m = b.MotorBD();
    const QStringList crear = SqlCrearTabla(t, m);
    Sql(b, crear.first());
    QStringList columnas;
    for (const QString& c : kColumnasCliente) columnas << b.NombreSql("Clientes.DB", c);
    constexpr int kLote = 500;
    QStringList marcas;
    for (int i = 0; i < kColumnasCliente.size(); ++i) marcas << QStringLiteral("?");
    const QString fila = '(' + marcas.join(", ") + ')';
    b.IniciarTransaccion();
    for (int desde = 1; desde <= n; desde += kLote) {
        const int hasta = std::min(n, desde + kLote - 1);
        QStringList filas;
        QVariantList valores;
        for (int i = desde; i <= hasta; ++i) {
            filas << fila;
            valores += Cliente(i);
        }
        b.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                       .arg(b.NombreSql("Clientes.DB"), columnas.join(", "), filas.join(", ")),
                   valores, QStringLiteral("bench"))
            .finish();
    }
    b.Commit();
    for (int i = 1; i < crear.size(); ++i) Sql(b, crear[i]);
    QSqlDatabase db = b.Conexion();
    QString error;
    if (!ObjetosBusqueda::Crear(db, t, &error)) qFatal("%s", qPrintable(error));
    Sql(b, m == Motor::SQLite ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE clientes"));
}

QTemporaryDir& Carpeta() {
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<Base> Preparar(Motor m, int n) {
    auto b = std::make_unique<Base>();
    b->clientes = n;
    b->nombre = QStringLiteral("%1_%2").arg(m == Motor::SQLite ? "sqlite" : "pg").arg(n);
    b->base = &b->sesion.Base(QStringLiteral("Nadrel"));
    ParametrosConexion p;
    if (m == Motor::SQLite) {
        p.fichero = Carpeta().path() + '/' + b->nombre + QStringLiteral(".db");
    } else {
        p = ParametrosPg(qEnvironmentVariable("VELTLAV_PG"), QStringLiteral("bench_") + b->nombre);
        TSesion previa;
        TBaseDatos& limpia = previa.Base(QStringLiteral("x"));
        limpia.Conectar(p);
        Sql(limpia, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(p.esquema));
        limpia.Desconectar();
    }
    b->base->Conectar(p);
    b->base->EstablecerTablas(&TablasEmpresa());
    std::fprintf(stderr, "generating %d customers on %s...\n", n, qPrintable(b->nombre));
    Llenar(*b->base, n);
    return b;
}

// What the grid shows: the first rows, every column read as the view paints them.
void Mostrar(TModeloDataSet& modelo, int filas) {
    while (modelo.rowCount() < filas && modelo.canFetchMore({})) modelo.fetchMore({});
    const int n = std::min(filas, modelo.rowCount());
    for (int f = 0; f < n; ++f) {
        for (int c = 0; c < modelo.columnCount(); ++c)
            benchmark::DoNotOptimize(modelo.data(modelo.index(f, c)));
    }
}

std::unique_ptr<TTabla> Clientes(Base& b, const QString& indice = {}) {
    auto t = std::make_unique<TTabla>(b.base);
    t->SetTableName(QStringLiteral("Clientes.DB"));
    t->SetIndexName(indice);
    t->Open();
    return t;
}

// A keystroke in the filter row: the dataset's filter becomes the term typed.
void Filtro(benchmark::State& estado, Base* b, QString campo, QString texto) {
    auto t = Clientes(*b);
    TModeloDataSet modelo(t.get());
    modelo.SetCampos(kColumnasCliente);
    t->SetFiltered(true);
    const TCampo& c = t->FieldByName(campo);
    const bool esTexto = c.Tipo() == TipoCampo::Alfa || c.Tipo() == TipoCampo::Memo;
    const CondicionFiltro condicion{campo, esTexto ? kContiene : QStringLiteral("="), texto};
    for (auto _ : estado) {
        t->SetCondicionesFiltro({condicion});
        Mostrar(modelo, kFilasVistas);
    }
    estado.counters["filas"] = std::min(modelo.rowCount(), kFilasVistas);
}

// A keystroke in the customer search, after the pause.
void Busqueda(benchmark::State& estado, Base* b, QString texto) {
    TTabla sqlCli(b->base);
    TModeloDataSet modelo(&sqlCli);
    for (auto _ : estado) {
        AbrirBusquedaClientes(sqlCli, texto);
        Mostrar(modelo, kFilasVistas);
    }
    estado.counters["filas"] = std::min(modelo.rowCount(), kFilasVistas);
}

// Down in a grid in name order: the next row becomes current and the rows shown are painted.
void Flecha(benchmark::State& estado, Base* b) {
    auto t = Clientes(*b, QStringLiteral("IClientes2"));
    TModeloDataSet modelo(t.get());
    modelo.SetCampos(kColumnasCliente);
    t->First();
    for (auto _ : estado) {
        const int fila = modelo.FilaActual() + 1;
        if (fila >= modelo.rowCount()) modelo.fetchMore({});
        modelo.SeleccionarFila(fila);
        Mostrar(modelo, kFilasVistas);
    }
}

// Ctrl+End in a grid in name order, from its first row.
void CtrlFin(benchmark::State& estado, Base* b) {
    auto t = Clientes(*b, QStringLiteral("IClientes2"));
    TModeloDataSet modelo(t.get());
    modelo.SetCampos(kColumnasCliente);
    for (auto _ : estado) {
        estado.PauseTiming();
        t->First();
        estado.ResumeTiming();
        t->Last();
        Mostrar(modelo, kFilasVistas);
    }
}

// Keeps each run's median so that the comparisons can be printed at the end.
class Recogedor : public benchmark::ConsoleReporter {
  public:
    // Plain text, so that the ratio lines stand alone.
    Recogedor() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.aggregate_name == "median")
                medianas[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> medianas;
};

struct Caso {
    std::string nombre;
    std::function<void(benchmark::State&, Base*)> medir;
};

std::vector<Caso> Casos() {
    std::vector<Caso> c;
    for (const char* texto : {"g", "gar", "garcia", "zzz"}) {
        c.push_back({std::string("filtro_") + texto, [texto](benchmark::State& s, Base* b) {
                         Filtro(s, b, QStringLiteral("Nombre"), QString::fromUtf8(texto));
                     }});
    }
    // The number box of the filter row takes the customer's number; the telephone box holds
    // it anywhere.
    c.push_back({std::string("filtro_numero_") + kCliente, [](benchmark::State& s, Base* b) {
                     Filtro(s, b, QStringLiteral("Numero"), QString::fromLatin1(kCliente));
                 }});
    c.push_back({std::string("filtro_telefono_") + kNumero, [](benchmark::State& s, Base* b) {
                     Filtro(s, b, QStringLiteral("Telefono"), QString::fromLatin1(kNumero));
                 }});
    for (const char* texto : {"g", "gar", "garcia", "zzz", kNumero}) {
        c.push_back({std::string("busqueda_") + texto, [texto](benchmark::State& s, Base* b) {
                         Busqueda(s, b, QString::fromUtf8(texto));
                     }});
    }
    c.push_back({"flecha_orden_nombre", Flecha});
    c.push_back({"ctrl_fin_orden_nombre", CtrlFin});
    return c;
}

bool PuedePostgres(QString* porque) {
    if (qEnvironmentVariableIsEmpty("VELTLAV_PG")) {
        *porque = QStringLiteral("VELTLAV_PG is not set (./veltlav.sh bench starts a server)");
        return false;
    }
    TSesion s;
    try {
        s.Base(QStringLiteral("x"))
            .Conectar(ParametrosPg(qEnvironmentVariable("VELTLAV_PG"), QStringLiteral("public")));
    } catch (const std::exception& e) {
        *porque = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<Motor> motores{Motor::SQLite};
    QString porque;
    if (PuedePostgres(&porque)) {
        motores.push_back(Motor::PostgreSQL);
    } else {
        std::printf("PostgreSQL left out: %s\n", qPrintable(porque));
    }
    std::vector<std::unique_ptr<Base>> bases;
    for (Motor m : motores) {
        for (int n : {kPequena, kGrande}) bases.push_back(Preparar(m, n));
    }
    const std::vector<Caso> casos = Casos();
    for (const Caso& c : casos) {
        for (const auto& b : bases) {
            const std::string nombre = c.nombre + '/' + b->nombre.toStdString();
            Base* base = b.get();
            auto medir = c.medir;
            benchmark::RegisterBenchmark(nombre.c_str(),
                                         [medir, base](benchmark::State& s) { medir(s, base); })
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    Recogedor r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (Motor m : motores) {
        const std::string motor = m == Motor::SQLite ? "sqlite" : "pg";
        for (const Caso& c : casos) {
            const std::string grande = c.nombre + '/' + motor + '_' + std::to_string(kGrande);
            const std::string pequena = c.nombre + '/' + motor + '_' + std::to_string(kPequena);
            const auto ig = r.medianas.find(grande), ip = r.medianas.find(pequena);
            if (ig == r.medianas.end() || ip == r.medianas.end() || ip->second <= 0) continue;
            std::printf("ratio %s_%s_1M_vs_10k %.3f  (%.1f us at 1,000,000, %.1f us at 10,000)\n",
                        c.nombre.c_str(), motor.c_str(), ig->second / ip->second, ig->second,
                        ip->second);
        }
    }
    // The server may be one the shop uses: the generated schemas go.
    for (const auto& b : bases) {
        if (b->base->MotorBD() == Motor::PostgreSQL)
            Sql(*b->base, "DROP SCHEMA " + Citar(Motor::PostgreSQL, b->base->Parametros().esquema) +
                              " CASCADE");
    }
    bases.clear();
    benchmark::Shutdown();
    return 0;
}
