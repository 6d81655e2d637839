#pragma once
// The counter's generated company for the benchmarks: the program's own tables, made by opening
// the company, then filled with bare SQLite: the articles "CAM" and "R001" to "R300", customers
// with a shop's names (one in ten a VIP), one seller, and tickets of five garment lines each
// under their customer's name; the tag counter goes on after the generated tags.

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "app/datos.h"

inline constexpr int kArticulosGenerados = 300;

struct EmpresaGenerada {
    int numero;
    int tickets;
    int clientes;
};

// "R001" for 1.
QString ReferenciaGenerada(int i);

// Makes and fills the company through `datos`, whose parameter rules must be bound (the
// parameters table gets its rows as it opens); the company is left closed. A failure ends the
// benchmark with the engine's message.
void GenerarEmpresa(TDatos& datos, const EmpresaGenerada& e);

// The two companies of the counter's benchmarks in a data root of their own, in the temporary
// folder: company 1 of 200,000 tickets (1,000,000 lines) and 100,000 customers, company 2 of
// 200 tickets (1,000 lines) and 200 customers; and the main data module over them, its rules
// bound, as the program's `Datos`. How long the generation took is printed.
class EmpresasMostrador {
  public:
    EmpresasMostrador();
    ~EmpresasMostrador();
    TDatos& Principal() { return *principal_; }

    const EmpresaGenerada grande{1, 200000, 100000};
    const EmpresaGenerada pequena{2, 200, 200};

  private:
    QTemporaryDir carpeta_;
    std::unique_ptr<TDatos> principal_;
};

// A station of the shop over one of the companies: a data module of its own with the program's
// rules bound, its shared database that of `principal`, the company open.
class PuestoMostrador {
  public:
    PuestoMostrador(TDatos& principal, const EmpresaGenerada& e);
    TDatos& Modulo() { return datos_; }
    // A ticket of that number and customer being created, as the ticket window keeps it while
    // its lines are typed: seller 1, series "A", not yet stored.
    void NuevoTicket(int numero, int cliente);

  private:
    TDatos datos_;
};
