// The ticket window at the counter, on a company of 200,000 tickets, 1,000,000 lines and
// 100,000 customers against one of 200 tickets and 1,000 lines: each step from one cell of the
// line grid to the next as the user types a garment (the reference and Tab, the colour and Tab,
// on through the price to the quantity and Tab), each through what the grid runs (the cell's
// value into the line, the rules of the column left: the article looked up, the line total, the
// line posted with its tag and the ticket's total) and the grid's rows painted afterwards; and
// the ticket search ("Buscar Albaranes") of a typed text until its first 50 tickets and the
// lines of the first are shown, each text finding as many tickets at both sizes. Both companies
// are measured in turns within one run, many times each, and compared by their medians:
// "ratio <name> <value>" with the absolute times beside.
//
// The companies live in the temporary folder ($TMPDIR); on a disk each commit waits for its
// sync, as the shop's does. TMPDIR=/dev/shm takes the sync away and leaves the statements' cost.

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/conexion_estacion.h"
#include "app/datos.h"
#include "bench/empresa_mostrador.h"
#include "bench/generador_tickets.h"
#include "bench/pintar_rejilla.h"
#include "counter/busqueda_albaranes.h"
#include "counter/cableado_mostrador.h"
#include "counter/modelo_lineas.h"
#include "counter/reglas_lineas.h"
#include "platform/db/modelo_dataset.h"
#include "platform/db/tabla.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kRondas = 30;
constexpr int kPrendasPorTicket = 3;
constexpr int kBusquedasPorRonda = 3;
// The rows a grid shows at once.
constexpr int kFilasLineas = 12;
constexpr int kFilasTickets = 50;

// The texts typed in the ticket search: a prefix, pieces of a surname, one with an "ñ", one no
// name holds, and a number (a ticket's and a customer's).
const char* const kTextos[] = {"g", "gar", "garcia", "muñoz", "zzz", "123"};

[[noreturn]] void Fallar(const char* que) {
    std::fprintf(stderr, "bench_mostrador: %s\n", que);
    std::exit(1);
}

double Micros(Reloj::time_point desde) {
    return std::chrono::duration<double, std::micro>(Reloj::now() - desde).count();
}

// The steps of one garment, in the order the user makes them.
enum Paso { kArticulo, kColor, kPrecio, kCantidad, kPasos };
const char* const kNombresPasos[] = {"articulo_a_color", "color_a_precio", "precio_a_cantidad",
                                     "cantidad_a_nueva_linea"};

// A station of the shop over one company: the data module with the program's rules bound, the
// ticket window's line grid over its lines, and the ticket search.
class Estacion {
  public:
    Estacion(TDatos& principal, const EmpresaGenerada& e)
        : puesto_(principal, e), datos_(puesto_.Modulo()), e_(e), siguiente_(e.tickets + 1000000) {
        lineas_ = std::make_unique<TModeloLineas>(datos_.tbLineas);
        lineas_->SetSoloLectura(false);
        busqueda_ = std::make_unique<TBusquedaAlbaranes>(*datos_.Alias, nullptr);
    }

    // A new ticket of a few garments typed through the grid; the microseconds of each step
    // are added to `tiempos`.
    void Ticket(QRandomGenerator& azar, std::vector<double> (&tiempos)[kPasos]) {
        TTabla& t = *datos_.tbTickets;
        TTabla& l = *datos_.tbLineas;
        puesto_.NuevoTicket(++siguiente_, int(azar.bounded(e_.clientes)) + 1);
        l.Append();
        Mostrar(*lineas_, kFilasLineas);
        for (int p = 0; p < kPrendasPorTicket; ++p) {
            const QString ref = ReferenciaGenerada(int(azar.bounded(kArticulosGenerados)) + 1);
            Reloj::time_point inicio = Reloj::now();
            Escribir("Articulo", ref);
            Salir("Articulo", TReglasLineas::Paso::IrAColor);
            tiempos[kArticulo].push_back(Micros(inicio));

            inicio = Reloj::now();
            Escribir("Color", QStringLiteral("Azul"));
            for (const char* c : {"Color", "Observaciones", "Tipo"})
                Salir(c, TReglasLineas::Paso::Seguir);
            tiempos[kColor].push_back(Micros(inicio));

            inicio = Reloj::now();
            Salir("Precio", TReglasLineas::Paso::Seguir);
            tiempos[kPrecio].push_back(Micros(inicio));

            inicio = Reloj::now();
            Salir("Cantidad", TReglasLineas::Paso::IrAArticuloNueva);
            tiempos[kCantidad].push_back(Micros(inicio));
        }
        l.Cancel();
        if (t.FieldByName("Total").AsFloat() == 0) Fallar("the ticket has no total");
        t.CheckBrowseMode();
        l.First();
        if (l.FieldByName("Resguardo").AsFloat() <= e_.tickets) Fallar("the garment has no tag");
    }

    // Microseconds of one search of the ticket window's search box.
    double Buscar(const QString& texto) {
        const Reloj::time_point inicio = Reloj::now();
        TDataSet* ds = busqueda_->Buscar(QStringLiteral("1"), texto);
        if (!tickets_ || tickets_->DataSet() != ds) {
            tickets_ = std::make_unique<TModeloDataSet>(ds);
            tickets_->SetCampos({"Ticket", "Fecha", "Cliente", "Nombre", "Total", "Entregado",
                                 "NumTicketFinal", "FechaFinal"});
            detalle_ = std::make_unique<TModeloDataSet>(busqueda_->Lineas());
        }
        Mostrar(*tickets_, kFilasTickets);
        Mostrar(*detalle_, kFilasLineas);
        return Micros(inicio);
    }

    // How many tickets the search of that text shows, to tell the sizes apart.
    int Encontrados(const QString& texto) {
        Buscar(texto);
        return tickets_->rowCount();
    }

  private:
    // The user's text in the cell of the current line, as the grid's editor commits it.
    void Escribir(const char* campo, const QString& texto) {
        const int columna = lineas_->ColumnaDeCampo(QString::fromLatin1(campo));
        if (!lineas_->setData(lineas_->index(lineas_->FilaActual(), columna), texto))
            Fallar("the cell does not take the text");
    }

    // The user leaves the column: its rules run, and the grid paints its rows again.
    void Salir(const char* campo, TReglasLineas::Paso esperado) {
        if (ReglasLineas(datos_).SalirDeColumna(QString::fromLatin1(campo)) != esperado)
            Fallar(campo);
        Mostrar(*lineas_, kFilasLineas);
    }

    PuestoMostrador puesto_;
    TDatos& datos_;
    EmpresaGenerada e_;
    int siguiente_;
    std::unique_ptr<TModeloLineas> lineas_;
    std::unique_ptr<TBusquedaAlbaranes> busqueda_;
    std::unique_ptr<TModeloDataSet> tickets_;
    std::unique_ptr<TModeloDataSet> detalle_;
};

// The tickets of the small company as the search finds them at the large one, where every text
// finds more tickets than a grid shows and customer 123 has 40 tickets (ticket i belongs to
// customer i % 5000): every text typed finds all of them, and 40 belong to customer 123. Both
// companies then show as many tickets, so that a ratio is that of the company's size, not of
// the result's.
void IgualarResultados(const EmpresaGenerada& e) {
    sqlite3* db = AbrirC(ParametrosBaseEmpresa(e.numero).fichero);
    Exec(db,
         "UPDATE \"Tickets\" SET \"Nombre\" = CASE WHEN \"Ticket\" % 2 = 0 THEN 'Gloria García "
         "Muñoz' ELSE 'GONZALO MUÑOZ GARCÍA' END");
    Exec(db, "UPDATE \"Tickets\" SET \"Cliente\" = 123 WHERE \"Ticket\" < 40");
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresasMostrador e;
    IgualarResultados(e.pequena);
    std::unique_ptr<Estacion> estaciones[] = {std::make_unique<Estacion>(e.Principal(), e.grande),
                                              std::make_unique<Estacion>(e.Principal(), e.pequena)};
    for (const char* t : kTextos) {
        const QString texto = QString::fromUtf8(t);
        std::printf("search \"%s\": %d tickets shown at 1,000,000 lines, %d at 1,000\n", t,
                    estaciones[0]->Encontrados(texto), estaciones[1]->Encontrados(texto));
    }
    QRandomGenerator azar(11);
    std::vector<double> pasos[2][kPasos];
    std::map<std::string, std::vector<double>> busquedas[2];
    // A first round of each, not counted: statements get prepared, pages read.
    for (auto& e : estaciones) {
        std::vector<double> descarte[kPasos];
        e->Ticket(azar, descarte);
        for (const char* t : kTextos) e->Buscar(QString::fromUtf8(t));
    }
    for (int r = 0; r < kRondas; ++r) {
        for (int i = 0; i < 2; ++i) estaciones[i]->Ticket(azar, pasos[i]);
        for (const char* t : kTextos) {
            for (int i = 0; i < 2; ++i) {
                for (int k = 0; k < kBusquedasPorRonda; ++k)
                    busquedas[i][t].push_back(estaciones[i]->Buscar(QString::fromUtf8(t)));
            }
        }
    }
    for (int p = 0; p < kPasos; ++p)
        Ratio(std::string("celda_") + kNombresPasos[p], pasos[0][p], pasos[1][p]);
    std::vector<double> prendas[2];
    for (int i = 0; i < 2; ++i) {
        for (size_t k = 0; k < pasos[i][0].size(); ++k) {
            double suma = 0;
            for (int p = 0; p < kPasos; ++p) suma += pasos[i][p][k];
            prendas[i].push_back(suma);
        }
    }
    Ratio("prenda_entera", prendas[0], prendas[1]);
    for (const char* t : kTextos)
        Ratio(std::string("busqueda_albaranes_") + t, busquedas[0][t], busquedas[1][t]);
    for (auto& e : estaciones) e.reset();
    return 0;
}
