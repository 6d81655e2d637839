// The touch screen's ticket search ("Buscar Tickets") and the storing of a touch sale, on a
// company of 200,000 tickets, 1,000,000 lines and 100,000 customers against one of 200 tickets
// and 1,000 lines. As in a shop that has worked for years, the garments of every ticket but the
// last 100 are delivered at both sizes, and those 100 carry the same names and mobiles, so that
// each search finds as many tickets at both sizes: a ratio is that of the company's size. Each
// search runs until the first 50 tickets found are shown; each sale is a ticket of three lines
// with its cash-book row, written in one transaction. Both companies are measured in turns
// within one run, many times each, and compared by their medians: "ratio <name> <value>" with
// the absolute times beside.
//
// The companies live in the temporary folder ($TMPDIR); TMPDIR=/dev/shm takes the disk's sync
// away and leaves the statements' cost.

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/conexion_estacion.h"
#include "app/datos.h"
#include "app/reloj.h"
#include "bench/empresa_mostrador.h"
#include "bench/generador_tickets.h"
#include "bench/pintar_rejilla.h"
#include "counter/busqueda_tactil.h"
#include "counter/grabacion_venta_tactil.h"
#include "platform/db/base_datos.h"
#include "platform/db/dataset.h"
#include "platform/db/modelo_dataset.h"

namespace {

using RelojBench = std::chrono::steady_clock;

constexpr int kRondas = 30;
constexpr int kPorEntregar = 100;  // the last tickets, whose garments are still in the shop
constexpr int kFilasTickets = 50;

double Micros(RelojBench::time_point desde) {
    return std::chrono::duration<double, std::micro>(RelojBench::now() - desde).count();
}

// Old garments delivered, the tickets still open under the same names at both sizes.
void Preparar(const EmpresaGenerada& e) {
    sqlite3* db = AbrirC(ParametrosBaseEmpresa(e.numero).fichero);
    Exec(db, QStringLiteral("UPDATE \"Lineas\" SET \"Entregado\" = '2024-01-02' WHERE \"Ticket\" "
                            "<= %1")
                 .arg(e.tickets - kPorEntregar)
                 .toUtf8()
                 .constData());
    Exec(db,
         "UPDATE \"Tickets\" SET \"Nombre\" = CASE WHEN \"Ticket\" % 2 = 0 THEN 'Gloria García "
         "Muñoz' ELSE 'GONZALO MUÑOZ GARCÍA' END");
    sqlite3_close(db);
}

struct Busqueda {
    const char* nombre;
    ModoBusquedaTactil modo;
    QString texto;
};

class Estacion {
  public:
    Estacion(TDatos& principal, const EmpresaGenerada& e)
        : puesto_(principal, e), datos_(puesto_.Modulo()), e_(e) {
        busqueda_.reset(CrearBusquedaTicketsTactil(datos_.Alias, nullptr));
        modelo_ = std::make_unique<TModeloDataSet>(busqueda_.get());
        modelo_->SetCampos({"Ticket", "Vendedor", "Fecha", "Entrega", "Cliente", "Nombre", "Total",
                            "Entregado", "telefono2", "NumTicketFinal", "FechaFinal"});
    }

    std::vector<Busqueda> Busquedas() const {
        return {{"numero_vacio", ModoBusquedaTactil::Numero, QString()},
                {"numero", ModoBusquedaTactil::Numero, QString::number(e_.tickets - 10)},
                {"nombre_garc", ModoBusquedaTactil::Nombre, QStringLiteral("garc")},
                {"movil_600", ModoBusquedaTactil::Movil, QStringLiteral("600")}};
    }

    double Buscar(const Busqueda& b) {
        const RelojBench::time_point inicio = RelojBench::now();
        if (BuscarTicketsTactil(*busqueda_, b.modo, b.texto)) std::exit(1);
        Mostrar(*modelo_, kFilasTickets);
        return Micros(inicio);
    }
    int Encontrados(const Busqueda& b) {
        Buscar(b);
        return modelo_->rowCount();
    }

    double Venta() {
        VentaTactil v;
        v.cliente = ClienteVentaTactil{123, QStringLiteral("GONZALO MUÑOZ GARCÍA"), {}, false};
        v.vendedor = VendedorVentaTactil{1, QStringLiteral("Mostrador"), QStringLiteral("A")};
        for (int i = 0; i < 3; ++i) {
            LineaVentaTactil l;
            l.articulo = QStringLiteral("CAM");
            l.descripcion = QStringLiteral("Camisa");
            l.precio = 12.5;
            l.total = 12.5;
            l.resguardo = 9000000 + i / 10.0;
            v.lineas << l;
        }
        v.entrega = Reloj::Hoy().addDays(3);
        v.suEntrega = 50;
        v.concepto = QStringLiteral("Cobrado Alb. nº");
        v.fpago = 1;
        const RelojBench::time_point inicio = RelojBench::now();
        GrabarVentaTactil(datos_, v, LineasVentaTactil::ComoLaVenta, Reloj::Hoy());
        return Micros(inicio);
    }

  private:
    PuestoMostrador puesto_;
    TDatos& datos_;
    EmpresaGenerada e_;
    std::unique_ptr<TDataSet> busqueda_;
    std::unique_ptr<TModeloDataSet> modelo_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresasMostrador e;
    for (const EmpresaGenerada& g : {e.grande, e.pequena}) {
        Preparar(g);
        // The company's ticket counter, after its generated tickets.
        e.Principal().General->InsertarSemilla(
            QStringLiteral("Datosgen.DB"),
            {{QStringLiteral("Empresa"), g.numero}, {QStringLiteral("Ticket"), g.tickets}});
    }
    std::unique_ptr<Estacion> estaciones[] = {std::make_unique<Estacion>(e.Principal(), e.grande),
                                              std::make_unique<Estacion>(e.Principal(), e.pequena)};
    const std::vector<Busqueda> busquedas = estaciones[0]->Busquedas();
    for (size_t k = 0; k < busquedas.size(); ++k) {
        std::printf("search %s: %d tickets shown at 1,000,000 lines, %d at 1,000\n",
                    busquedas[k].nombre, estaciones[0]->Encontrados(busquedas[k]),
                    estaciones[1]->Encontrados(estaciones[1]->Busquedas()[k]));
    }
    std::map<std::string, std::vector<double>> tiempos[2];
    for (auto& est : estaciones) est->Venta();  // not counted: statements get prepared
    for (int r = 0; r < kRondas; ++r) {
        for (int i = 0; i < 2; ++i) {
            for (const Busqueda& b : estaciones[i]->Busquedas())
                tiempos[i][b.nombre].push_back(estaciones[i]->Buscar(b));
            tiempos[i]["venta"].push_back(estaciones[i]->Venta());
        }
    }
    for (const Busqueda& b : busquedas)
        Ratio(std::string("tactil_buscar_") + b.nombre, tiempos[0][b.nombre], tiempos[1][b.nombre]);
    Ratio("tactil_grabar_venta", tiempos[0]["venta"], tiempos[1]["venta"]);
    for (auto& est : estaciones) est.reset();
    return 0;
}
