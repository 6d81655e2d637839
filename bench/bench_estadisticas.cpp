// The series of the statistics charts on a company that has used the program for ten years
// (200,000 tickets with 1,000,000 garment lines, 40 articles, customers of 40 tickets each)
// against a company of 1,000 tickets over the same years, and the program's reading of the
// articles of one month beside the same statement run as bare SQLite. Every measure is taken
// in turns within one run, many times, and compared by medians: "ratio <name> <value>" with the
// absolute times beside.
//
// The garment lines have no index on their date, so the articles' month reads every line: its
// time grows with the table, the program adding little to what the engine itself takes.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/cableado_datos.h"
#include "app/conexion_estacion.h"
#include "app/datos.h"
#include "backoffice/series_estadisticas.h"
#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "platform/paths/rutas.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kRondas = 15;
constexpr int kDias = 3652;
const QDate kPrimerDia(2014, 1, 1);
const QDate kDesde(2019, 3, 1);
const QDate kHasta(2019, 3, 31);

struct Empresa {
    int numero;
    int tickets;
    int clientes;
};

[[noreturn]] void Fallar(const char* que) {
    std::fprintf(stderr, "bench_estadisticas: %s\n", que);
    std::exit(1);
}

void Sql(sqlite3* db, const QString& sql) { Exec(db, sql.toUtf8().constData()); }

// The company's tables made by the program, then filled with bare SQL: the tickets spread over
// ten years, their lines dated as they are, 40 articles in turns.
void Generar(TDatos& datos, const Empresa& e) {
    if (!datos.AbrirEmpresa(e.numero)) Fallar("the company does not open");
    datos.Alias->Desconectar();
    sqlite3* db = AbrirC(ParametrosBaseEmpresa(e.numero).fichero);
    RellenarTickets(db, e.tickets);
    Exec(db, "BEGIN");
    Sql(db, QStringLiteral("UPDATE \"Tickets\" SET \"Cliente\" = \"Ticket\" % %1, \"Fecha\" = "
                           "date('%2', '+' || ((\"Ticket\" - 1) * %3 / %4) || ' days')")
                .arg(e.clientes)
                .arg(kPrimerDia.toString(Qt::ISODate))
                .arg(kDias)
                .arg(e.tickets));
    Sql(db, QStringLiteral("UPDATE \"Lineas\" SET \"Articulo\" = 'A' || (\"Linea\" % 40), "
                           "\"Descripcion\" = 'Articulo ' || (\"Linea\" % 40), \"Fecha\" = "
                           "date('%1', '+' || ((\"Ticket\" - 1) * %2 / %3) || ' days')")
                .arg(kPrimerDia.toString(Qt::ISODate))
                .arg(kDias)
                .arg(e.tickets));
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

double Milisegundos(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// A data module over one company, as a station of the shop runs it.
class Estacion {
  public:
    Estacion(TDatos& principal, const Empresa& e) {
        CablearDatos(datos_);
        datos_.General->Conectar(principal.General->Parametros());
        if (!datos_.AbrirEmpresa(e.numero)) Fallar("the company does not open");
    }
    TBaseDatos& Empresa() { return *datos_.Alias; }

  private:
    TDatos datos_;
};

// The articles' statement run as bare SQLite, its rows read as the program reads them.
class ArticulosSql {
  public:
    explicit ArticulosSql(const QString& fichero) : db_(AbrirC(fichero)) {
        sqlite3_prepare_v2(db_,
                           "SELECT \"Articulo\", \"Descripcion\", SUM(\"Cantidad\"), "
                           "SUM(\"Total\") FROM \"Lineas\" WHERE \"Fecha\" >= ? AND \"Fecha\" "
                           "<= ? GROUP BY \"Articulo\", \"Descripcion\" ORDER BY \"Articulo\", "
                           "\"Descripcion\"",
                           -1, &q_, nullptr);
    }
    ~ArticulosSql() {
        sqlite3_finalize(q_);
        sqlite3_close(db_);
    }
    int Leer() {
        const QByteArray d = kDesde.toString(Qt::ISODate).toUtf8();
        const QByteArray h = kHasta.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(q_, 1, d.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q_, 2, h.constData(), -1, SQLITE_TRANSIENT);
        int filas = 0;
        double suma = 0;
        while (sqlite3_step(q_) == SQLITE_ROW) {
            suma += sqlite3_column_double(q_, 2) + sqlite3_column_double(q_, 3);
            ++filas;
        }
        sqlite3_reset(q_);
        return suma > 0 ? filas : 0;
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* q_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    Rutas::Iniciar(carpeta.path() + "/datos", carpeta.path() + "/config");
    const Empresa grande{1, 200000, 5000};
    const Empresa pequena{2, 1000, 25};

    TDatos principal;
    Datos = &principal;
    if (!principal.DataModuleCreate()) Fallar("the data module does not start");
    const Reloj::time_point generando = Reloj::now();
    Generar(principal, grande);
    Generar(principal, pequena);
    std::printf("generated %d and %d tickets in %.1f s\n", grande.tickets, pequena.tickets,
                Milisegundos(generando) / 1000);

    Estacion enGrande(principal, grande);
    Estacion enPequena(principal, pequena);
    ArticulosSql sql(ParametrosBaseEmpresa(grande.numero).fichero);

    // A customer of 40 tickets in both companies.
    auto articulos = [&](Estacion& e) {
        if (VentasArticulosEntre(e.Empresa(), kDesde, kHasta).importes.isEmpty())
            Fallar("the month has no lines");
    };
    auto cliente = [&](Estacion& e) {
        if (VentasClientePorFecha(e.Empresa(), 7).size() != 40)
            Fallar("the customer does not have his 40 days");
    };
    auto clientes = [&](Estacion& e) {
        if (VentasClientesEntre(e.Empresa(), kPrimerDia, kPrimerDia.addDays(kDias)).isEmpty())
            Fallar("no customer bought");
    };
    // A first run of each, not counted: statements get prepared, pages read.
    for (Estacion* e : {&enGrande, &enPequena}) {
        articulos(*e);
        cliente(*e);
        clientes(*e);
    }
    if (sql.Leer() != 40) Fallar("the bare statement does not read the 40 articles");

    std::vector<double> art[2], cli[2], todos[2], desnudo;
    for (int r = 0; r < kRondas; ++r) {
        int i = 0;
        for (Estacion* e : {&enGrande, &enPequena}) {
            art[i].push_back(Medir([&] { articulos(*e); }));
            cli[i].push_back(Medir([&] { cliente(*e); }));
            todos[i].push_back(Medir([&] { clientes(*e); }));
            ++i;
        }
        desnudo.push_back(Medir([&] { sql.Leer(); }));
    }
    ImprimirRatio("estadisticas_articulos_mes_programa_vs_sql", "program", art[0], "bare SQLite",
                  desnudo);
    ImprimirRatio("estadisticas_articulos_mes_grande_vs_pequena", "1,000,000 lines", art[0],
                  "5,000 lines", art[1]);
    ImprimirRatio("estadisticas_cliente_grande_vs_pequena", "200,000 tickets", cli[0],
                  "1,000 tickets", cli[1]);
    ImprimirRatio("estadisticas_clientes_diez_anios_grande_vs_pequena", "200,000 tickets", todos[0],
                  "1,000 tickets", todos[1]);
    Datos = nullptr;
    return 0;
}
