// The search for the customers without purchases since a date, on a company of 100,000
// customers and 200,000 tickets (1,000,000 lines), of which 95,000 customers have no ticket:
// the one query the list runs (each customer's tickets looked up in the tickets' customer index
// within it) against a query per customer, the customer walked in number order and his tickets
// asked for in turn. Both are measured in the same run, on the same company; the one query many
// times, the walk fewer (it is the slow one), and compared by their medians: "ratio <name>
// <value>" with the absolute times beside.
//
// The companies live in the temporary folder ($TMPDIR).

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <vector>

#include "backoffice/clientes_sin_consumo.h"
#include "bench/empresa_mostrador.h"
#include "bench/medidas.h"
#include "platform/db/consulta.h"
#include "platform/db/tabla.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kRondasConsulta = 7;
constexpr int kRondasPorCliente = 3;

double Milis(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// The customers walked in number order, a query on the tickets for each.
int PorCliente(TBaseDatos& empresa, const QDate& desde) {
    TTabla clientes(&empresa);
    clientes.SetTableName(QStringLiteral("Clientes"));
    clientes.Open();
    TConsulta tickets(&empresa);
    tickets.SetSQL(
        QStringLiteral("SELECT Ticket FROM Tickets WHERE Cliente = :cli AND Fecha >= :fec"));
    int sinConsumo = 0;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        tickets.Close();
        tickets.ParamByName(QStringLiteral("cli"))
            .SetAsInteger(clientes.FieldByName(QStringLiteral("Numero")).AsInteger());
        tickets.ParamByName(QStringLiteral("fec")).SetAsDate(desde);
        tickets.Open();
        if (tickets.IsEmpty()) ++sinConsumo;
    }
    return sinConsumo;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresasMostrador e;
    PuestoMostrador puesto(e.Principal(), e.grande);
    TBaseDatos& empresa = *puesto.Modulo().Alias;
    const QDate desde(2024, 5, 6);

    std::vector<double> consulta, porCliente;
    int halladosConsulta = 0, halladosPorCliente = 0;
    // A first round not counted: statements get prepared, pages read.
    BuscarClientesSinConsumo(empresa, desde, {});
    for (int r = 0; r < kRondasConsulta; ++r) {
        const auto t = Reloj::now();
        halladosConsulta = int(BuscarClientesSinConsumo(empresa, desde, {}).size());
        consulta.push_back(Milis(t));
    }
    for (int r = 0; r < kRondasPorCliente; ++r) {
        const auto t = Reloj::now();
        halladosPorCliente = PorCliente(empresa, desde);
        porCliente.push_back(Milis(t));
    }
    std::printf("customers without purchases: %d by the one query, %d by the walk\n",
                halladosConsulta, halladosPorCliente);
    const double c = Mediana(consulta), p = Mediana(porCliente);
    std::printf(
        "ratio sin_consumo_consulta_vs_por_cliente %.3f  (%.0f ms by the one query, %.0f ms by "
        "a query per customer, 100,000 customers, medians of %d and %d)\n",
        c / p, c, p, kRondasConsulta, kRondasPorCliente);
    return 0;
}
