// One garment line added to a new ticket through the counter's rules, as the ticket window's
// line grid adds it (the article looked up, the tag number drawn, the line posted, the ticket's
// total recomputed and stored), on a company of 200,000 tickets, 1,000,000 lines and 100,000
// customers against a company of 1,000 lines, and against the bare SQL statements the same
// garment needs, through SQLite's C interface and through the Qt driver. The ticket is new and
// not yet stored, as the ticket window keeps it while its lines are typed, or stored, so that
// its total is written. All are measured in turns within one run, many garments each, and
// compared by their medians: "ratio <name> <value>" with the absolute times beside.
//
// The companies live in the temporary folder ($TMPDIR); on a disk each commit waits for its
// sync, as the shop's does. TMPDIR=/dev/shm takes the sync away and leaves the statements' cost.

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conexion_estacion.h"
#include "app/datos.h"
#include "bench/empresa_mostrador.h"
#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "counter/cableado_mostrador.h"
#include "counter/reglas_lineas.h"
#include "platform/db/sesion.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kRondas = 40;
constexpr int kPrendasPorRonda = 10;

using Empresa = EmpresaGenerada;

[[noreturn]] void Fallar(const char* que) {
    std::fprintf(stderr, "bench_lineas: %s\n", que);
    std::exit(1);
}

// How the garment's ticket stands: new and not yet stored, as the ticket window keeps it while
// its lines are typed (its total is set in the ticket's row), or stored (its total is written).
enum class Ticket { Nuevo, Guardado };

// A data module over one company, as a station of the shop runs it, with the rules bound.
class Estacion {
  public:
    Estacion(TDatos& principal, const Empresa& e)
        : puesto_(principal, e), datos_(puesto_.Modulo()), e_(e), siguiente_(e.tickets) {}

    // Microseconds of one garment.
    double Prenda(QRandomGenerator& azar, Ticket ticket) {
        TTabla& t = *datos_.tbTickets;
        TTabla& l = *datos_.tbLineas;
        puesto_.NuevoTicket(++siguiente_, int(azar.bounded(e_.clientes)) + 1);
        if (ticket == Ticket::Guardado) t.Post();
        const QString ref = ReferenciaGenerada(int(azar.bounded(kArticulosGenerados)) + 1);

        const Reloj::time_point inicio = Reloj::now();
        l.Append();
        l.FieldByName("Articulo").SetAsString(ref);
        if (ReglasLineas(datos_).SalirDeColumna("Articulo") != TReglasLineas::Paso::IrAColor)
            Fallar("the article is not found");
        if (ReglasLineas(datos_).SalirDeColumna("Cantidad") !=
            TReglasLineas::Paso::IrAArticuloNueva)
            Fallar("the garment is not posted");
        const Reloj::time_point fin = Reloj::now();

        l.Cancel();
        if (t.FieldByName("Total").AsFloat() == 0) Fallar("the ticket has no total");
        t.CheckBrowseMode();
        l.First();
        if (l.FieldByName("Resguardo").AsFloat() <= e_.tickets) Fallar("the garment has no tag");
        return std::chrono::duration<double, std::micro>(fin - inicio).count();
    }

  private:
    PuestoMostrador puesto_;
    TDatos& datos_;
    Empresa e_;
    int siguiente_;
};

// The bare statements of one garment, the same text for SQLite's C interface and for the Qt
// driver the program runs on.
const char* const kSqlTicket =
    "INSERT INTO \"Tickets\" (\"Ticket\", \"Vendedor\", \"Fecha\", \"Cliente\", \"Serie\", "
    "\"Cerrado\", \"Entregado\", \"Total\") VALUES (?, 1, '2024-05-06', ?, 'A', 'N', 0, ?)";
const char* const kSqlArticulo =
    "SELECT \"Referencia\", \"Articulo\", \"Precio\", \"Almacen\", \"DESCUENTO\" FROM "
    "\"Articulos\" WHERE \"Referencia\" = ?";
const char* const kSqlCliente = "SELECT \"VIP\" FROM \"Clientes\" WHERE \"Numero\" = ?";
const char* const kSqlContador =
    "UPDATE \"Config\" SET \"Numerico\" = COALESCE(\"Numerico\", 0) + 1 WHERE \"Cod\" = 27 "
    "RETURNING \"Numerico\"";
const char* const kSqlLinea =
    "INSERT INTO \"Lineas\" (\"Ticket\", \"Fecha\", \"Articulo\", \"Descripcion\", "
    "\"Cantidad\", \"Precio\", \"Total\", \"Serie\", \"Resguardo\", \"Almacen\") VALUES (?, "
    "'2024-05-06', ?, ?, 1, ?, ?, 'A', ?, ?)";
const char* const kSqlTotales =
    "SELECT \"Total\" FROM \"Lineas\" WHERE \"Ticket\" = ? ORDER BY \"Linea\"";
const char* const kSqlTotal = "UPDATE \"Tickets\" SET \"Total\" = ? WHERE \"Ticket\" = ?";

// The same garment with the bare statements it needs, on the large company, through SQLite's
// C interface.
class Desnudo {
  public:
    explicit Desnudo(const Empresa& e) : e_(e), siguiente_(2 * e.tickets) {
        db_ = AbrirC(ParametrosBaseEmpresa(e.numero).fichero);
        Preparar(&ticket_, kSqlTicket);
        Preparar(&articulo_, kSqlArticulo);
        Preparar(&cliente_, kSqlCliente);
        Preparar(&contador_, kSqlContador);
        Preparar(&linea_, kSqlLinea);
        Preparar(&totales_, kSqlTotales);
        Preparar(&total_, kSqlTotal);
    }
    ~Desnudo() {
        for (sqlite3_stmt* s : {ticket_, articulo_, cliente_, contador_, linea_, totales_, total_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    double Prenda(QRandomGenerator& azar, Ticket ticket) {
        const int numero = ++siguiente_;
        const int cliente = int(azar.bounded(e_.clientes)) + 1;
        if (ticket == Ticket::Guardado) Guardar(numero, cliente, 0);
        const QByteArray ref =
            ReferenciaGenerada(int(azar.bounded(kArticulosGenerados)) + 1).toUtf8();

        const Reloj::time_point inicio = Reloj::now();
        sqlite3_bind_text(articulo_, 1, ref.constData(), -1, SQLITE_STATIC);
        if (sqlite3_step(articulo_) != SQLITE_ROW) Fallar("the article is not found");
        const QByteArray nombre(reinterpret_cast<const char*>(sqlite3_column_text(articulo_, 1)));
        const double precio = sqlite3_column_double(articulo_, 2);
        const int almacen = sqlite3_column_int(articulo_, 3);
        const double descuento = sqlite3_column_double(articulo_, 4);
        sqlite3_reset(articulo_);
        sqlite3_bind_int(cliente_, 1, cliente);
        const bool vip = sqlite3_step(cliente_) == SQLITE_ROW && sqlite3_column_int(cliente_, 0);
        sqlite3_reset(cliente_);
        const double total = vip ? precio - precio * descuento / 100 : precio;
        sqlite3_step(contador_);
        const double resguardo = sqlite3_column_double(contador_, 0);
        sqlite3_reset(contador_);
        sqlite3_bind_int(linea_, 1, numero);
        sqlite3_bind_text(linea_, 2, ref.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(linea_, 3, nombre.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(linea_, 4, precio);
        sqlite3_bind_double(linea_, 5, total);
        sqlite3_bind_double(linea_, 6, resguardo);
        sqlite3_bind_int(linea_, 7, almacen);
        Paso(linea_);
        double suma = 0;
        sqlite3_bind_int(totales_, 1, numero);
        while (sqlite3_step(totales_) == SQLITE_ROW) suma += sqlite3_column_double(totales_, 0);
        sqlite3_reset(totales_);
        if (ticket == Ticket::Guardado) {
            sqlite3_bind_double(total_, 1, suma);
            sqlite3_bind_int(total_, 2, numero);
            Paso(total_);
        }
        const Reloj::time_point fin = Reloj::now();

        if (ticket == Ticket::Nuevo) Guardar(numero, cliente, suma);
        return std::chrono::duration<double, std::micro>(fin - inicio).count();
    }

  private:
    void Preparar(sqlite3_stmt** s, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, s, nullptr) != SQLITE_OK) Fallar(sqlite3_errmsg(db_));
    }
    void Paso(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) Fallar(sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }
    void Guardar(int numero, int cliente, double total) {
        sqlite3_bind_int(ticket_, 1, numero);
        sqlite3_bind_int(ticket_, 2, cliente);
        sqlite3_bind_double(ticket_, 3, total);
        Paso(ticket_);
    }

    Empresa e_;
    int siguiente_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt *ticket_ = nullptr, *articulo_ = nullptr, *cliente_ = nullptr,
                 *contador_ = nullptr, *linea_ = nullptr, *totales_ = nullptr, *total_ = nullptr;
};

// The same statements through the Qt driver, prepared once, on a connection opened as the
// program opens its own.
class DesnudoQt {
  public:
    explicit DesnudoQt(const Empresa& e)
        : e_(e), siguiente_(3 * e.tickets), base_(sesion_.Base("Nadrel")) {
        base_.Conectar(ParametrosBaseEmpresa(e.numero));
    }

    double Prenda(QRandomGenerator& azar, Ticket ticket) {
        const int numero = ++siguiente_;
        const int cliente = int(azar.bounded(e_.clientes)) + 1;
        if (ticket == Ticket::Guardado) Escribir(ticket_, {numero, cliente, 0.0});
        const QString ref = ReferenciaGenerada(int(azar.bounded(kArticulosGenerados)) + 1);

        const Reloj::time_point inicio = Reloj::now();
        QSqlQuery& a = base_.Ejecutar(articulo_, {ref}, {});
        if (!a.next()) Fallar("the article is not found");
        const QString nombre = a.value(1).toString();
        const double precio = a.value(2).toDouble();
        const int almacen = a.value(3).toInt();
        const double descuento = a.value(4).toDouble();
        a.finish();
        QSqlQuery& c = base_.Ejecutar(cliente_, {cliente}, {});
        const bool vip = c.next() && c.value(0).toBool();
        c.finish();
        const double total = vip ? precio - precio * descuento / 100 : precio;
        QSqlQuery& k = base_.Ejecutar(contador_, {}, {});
        k.next();
        const double resguardo = k.value(0).toDouble();
        k.finish();
        Escribir(linea_, {numero, ref, nombre, precio, total, resguardo, almacen});
        double suma = 0;
        QSqlQuery& t = base_.Ejecutar(totales_, {numero}, {});
        while (t.next()) suma += t.value(0).toDouble();
        t.finish();
        if (ticket == Ticket::Guardado) Escribir(total_, {suma, numero});
        const Reloj::time_point fin = Reloj::now();

        if (ticket == Ticket::Nuevo) Escribir(ticket_, {numero, cliente, suma});
        return std::chrono::duration<double, std::micro>(fin - inicio).count();
    }

  private:
    void Escribir(const QString& sql, const QVariantList& valores) {
        base_.Ejecutar(sql, valores, {}).finish();
    }

    Empresa e_;
    int siguiente_;
    TSesion sesion_;
    TBaseDatos& base_;
    const QString ticket_ = kSqlTicket, articulo_ = kSqlArticulo, cliente_ = kSqlCliente,
                  contador_ = kSqlContador, linea_ = kSqlLinea, totales_ = kSqlTotales,
                  total_ = kSqlTotal;
};

void Ratio(const char* nombre, const char* a, const std::vector<double>& ta, const char* b,
           const std::vector<double>& tb) {
    const double ma = Mediana(ta), mb = Mediana(tb);
    std::printf("ratio %s %.3f  (%s %.1f us, %s %.1f us, medians of %zu garments each)\n", nombre,
                ma / mb, a, ma, b, mb, ta.size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresasMostrador empresas;
    TDatos& principal = empresas.Principal();
    const EmpresaGenerada& grande = empresas.grande;
    const EmpresaGenerada& pequena = empresas.pequena;

    auto enGrande = std::make_unique<Estacion>(principal, grande);
    auto enPequena = std::make_unique<Estacion>(principal, pequena);
    Desnudo desnudo(grande);
    DesnudoQt desnudoQt(grande);
    QRandomGenerator azar(11);
    struct Medida {
        const char* nombre;
        std::function<double(Ticket)> prenda;
        std::vector<double> tiempos[2];
    } medidas[] = {
        {"grande", [&](Ticket t) { return enGrande->Prenda(azar, t); }, {}},
        {"pequena", [&](Ticket t) { return enPequena->Prenda(azar, t); }, {}},
        {"sql", [&](Ticket t) { return desnudo.Prenda(azar, t); }, {}},
        {"sql_qt", [&](Ticket t) { return desnudoQt.Prenda(azar, t); }, {}},
    };
    // A first round of each, not counted: statements get prepared, pages read.
    for (Medida& m : medidas) {
        for (Ticket t : {Ticket::Nuevo, Ticket::Guardado})
            for (int i = 0; i < kPrendasPorRonda; ++i) m.prenda(t);
    }
    for (int r = 0; r < kRondas; ++r) {
        for (Ticket t : {Ticket::Nuevo, Ticket::Guardado}) {
            for (Medida& m : medidas) {
                for (int i = 0; i < kPrendasPorRonda; ++i) m.tiempos[int(t)].push_back(m.prenda(t));
            }
        }
    }
    const char* nombres[] = {"ticket_nuevo", "ticket_guardado"};
    for (int t = 0; t < 2; ++t) {
        const std::string n = nombres[t];
        Ratio(("prenda_" + n + "_grande_vs_pequena").c_str(), "grande", medidas[0].tiempos[t],
              "pequena", medidas[1].tiempos[t]);
        Ratio(("prenda_" + n + "_vs_sql_desnudo").c_str(), "reglas", medidas[0].tiempos[t], "sql",
              medidas[2].tiempos[t]);
        Ratio(("prenda_" + n + "_vs_sql_desnudo_qt").c_str(), "reglas", medidas[0].tiempos[t],
              "sql_qt", medidas[3].tiempos[t]);
    }
    enGrande.reset();
    enPequena.reset();
    return 0;
}
