#pragma once
// A touch-screen sale as it is collected, before anything of the ticket is stored: the customer,
// the seller, the garment lines and the payment. The sale window fills it; after "Finalizar" its
// caller reads VentaTactil and writes the ticket, its lines, the cash-book row and the final
// ticket.
//
// Line totals follow the ticket window's rule (price times quantity, less the article's discount
// for a VIP customer, unrounded); the ticket total follows the ticket-total rule (each line
// rounded to the cent, then the discount, rounded to the cent), so the total the payment page
// shows is the total the stored ticket gets.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "counter/catalogo_tactil.h"
#include "counter/importes_ticket.h"

struct LineaVentaTactil {
    QString articulo;  // the article's reference
    QString descripcion;
    QString color;
    QString observaciones;
    QString tipo;  // "", "M" or "A"
    double cantidad = 1;
    double precio = 0;
    double dto = 0;  // the article's VIP discount, a percentage
    double total = 0;
    double resguardo = 0;
};

struct ClienteVentaTactil {
    qint64 numero = 0;
    QString nombre;
    QString movil;
    bool vip = false;
};

struct VendedorVentaTactil {
    qint64 tipo = 0;
    QString nombre;
    QString serie;
};

// What the caller writes.
struct VentaTactil {
    std::optional<ClienteVentaTactil> cliente;
    std::optional<VendedorVentaTactil> vendedor;
    QList<LineaVentaTactil> lineas;
    QDate entrega;
    int dto = 0;           // the ticket's discount, 0 to 100
    double total = 0;      // euros, after the discount
    double pendiente = 0;  // what the customer still owes after handing `suEntrega` over
    double suEntrega = 0;  // the amount handed over
    double cambio = 0;     // what he gets back; never negative
    QString concepto;      // of the cash-book row, before the ticket number is added
    std::optional<int> fpago;
    bool ticketFinal = false;  // "Generar Ticket de Venta"
    QString tarjeta;           // the loyalty-card number typed, for the ticket's NumTar
};

// What keeps a sale from being finished.
enum class FaltaVentaTactil { Nada, Cliente, Lineas };

class TVentaTactil {
  public:
    static constexpr int kDtoMaximo = 100;

    // `entrega`: the delivery date the payment page starts with.
    TVentaTactil(const QDate& entrega, const MonedaTicket& moneda);

    const VentaTactil& Venta() const { return venta_; }

    // ---- customer and seller
    // The chosen customer; every line's total is worked out again with his VIP flag.
    void ElegirCliente(const ClienteVentaTactil& cliente);
    bool VipCliente() const { return venta_.cliente && venta_.cliente->vip; }
    // True when it is another seller than the sale had.
    bool ElegirVendedor(const VendedorVentaTactil& vendedor);

    // ---- lines; the commands act on the current line, and on nothing while there is none
    int LineaActual() const { return actual_; }
    void SetLineaActual(int linea);
    bool HayLineas() const { return !venta_.lineas.isEmpty(); }
    // Appends one garment of the article with its tag; the new line becomes the current one.
    void AnadirArticulo(const ArticuloTactil& articulo, double resguardo);
    void PonerColor(const QString& color);
    void PonerObservaciones(const QString& observaciones);
    void PonerDescripcion(const QString& descripcion);
    void PonerCantidad(double cantidad);
    void PonerPrecio(double precio);
    // "-" and "+" of the quantity: one garment less (0 and below included) or more.
    void SumarCantidad(double cantidad);
    // "-" and "+" of the price: 0,10 less (never below 0,10) or more.
    void BajarPrecio();
    void SubirPrecio();
    // "T": no type becomes "M", "M" becomes "A", "A" becomes none; another type stays.
    void CambiarTipo();
    // The next line becomes current (the previous one for the last).
    void EliminarLinea();
    // The sum of the lines' totals each rounded to the cent, before the discount.
    double TotalLineas() const;

    // ---- payment page
    void SetEntrega(const QDate& entrega) { venta_.entrega = entrega; }
    void MoverEntrega(int dias) { venta_.entrega = venta_.entrega.addDays(dias); }
    // Kept between 0 and 100.
    void SetDto(int dto);
    // The discount applied: the total after it, nothing handed over yet.
    void AplicarDescuento();
    // The payment page is shown: the concept proposed, the discount applied and, for a sale
    // that gives money back, that money handed over with its final ticket.
    void EntrarEnCobro();
    // The amount handed over: the change and what is still pending follow; an amount ticks
    // "Generar Ticket de Venta".
    void SetSuEntrega(double importe);
    void SetConcepto(const QString& concepto) { venta_.concepto = concepto; }
    void SetFpago(std::optional<int> fpago) { venta_.fpago = fpago; }
    void SetTicketFinal(bool v) { venta_.ticketFinal = v; }
    void SetTarjeta(const QString& tarjeta) { venta_.tarjeta = tarjeta; }

    // "Finalizar", on whichever page: the concept proposed when empty, the total worked out
    // from the lines and the discount, the pending amount and the change from what was handed
    // over. Then what still keeps the sale from being finished.
    FaltaVentaTactil Finalizar();
    FaltaVentaTactil Falta() const;

  private:
    LineaVentaTactil* Actual();
    void Calcular(LineaVentaTactil& l) const;
    void ProponerConcepto();
    double Centimos(double importe) const;

    MonedaTicket moneda_;
    VentaTactil venta_;
    int actual_ = -1;
};
