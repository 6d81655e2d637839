#pragma once
// The rules of a ticket's garment lines, bound to the data module's lines table: the article
// check, the tag number, the promotion counting and the total of an edited line at every post
// and delete, whichever window does it; and what the ticket window's line grid calls when the
// user leaves a column: the article's description, price and store, the VIP discount, the
// promotion offer, the refusal of negative prices, the quantity check and the splitting of a
// quantity into single garments (GrabarLinea).
//
// The VIP mark is that of the ticket's own customer and the discount that of the line's own
// article, both read by key: no window's position of the customers or articles table counts.

#include <QObject>
#include <QString>

#include <optional>

class TDataSet;
class TDatos;
class TReglasTickets;

class TReglasLineas : public QObject {
    Q_OBJECT
  public:
    // A child of the data module, living as long as it does.
    TReglasLineas(TDatos& datos, TReglasTickets& tickets);

    // What the line grid does after the user left a column.
    enum class Paso {
        Seguir,             // nothing more: the grid goes where the user went
        QuedarseEnColumna,  // the column is not left
        IrAColor,           // to the Color column of the same line
        IrACantidad,        // back to the Cantidad column of the same line
        IrAArticuloNueva,   // a new line was appended: to its Articulo column
        BuscarArticulo,     // no such article: the article search, starting at the typed text;
                            // the chosen reference goes into Articulo and nothing else changes
    };

    // Leaving the column of that field of the current line, once the text typed in the cell is
    // in the field. Nothing happens while the lines table is browsing.
    //  - Articulo: the article found by its reference, letter case ignored (the line takes the
    //    stored reference), fills description, price, quantity 1, total and store; with the
    //    promotion on and the customer's paid garments at parameter 19, the free garment is
    //    offered and, taken, posted at once.
    //  - Precio: a negative price is refused and the column kept; otherwise the total follows.
    //  - Cantidad: the total follows and the line is posted; a quantity beyond ±10 on a line
    //    without a type is confirmed first (No puts it back to 1); a line without a type whose
    //    quantity is not 1 becomes single garments (GrabarLinea).
    Paso SalirDeColumna(const QString& campo);
    // Posts the current line as single garments: quantity 1 and as many more lines of one
    // garment as the whole part of its quantity asks, each with its own tag number; then a new
    // empty line is appended.
    Paso GrabarLinea();
    // Price times quantity of the current line, less its article's VIP discount when the
    // ticket's customer is a VIP customer.
    double TotalLinea(std::optional<double> descuentoVip = std::nullopt);

    // Quantity 1.
    void tbLineasNewRecord(TDataSet& ds);
    // A line of a ticket being created must name an existing article (letter case counting).
    // An inserted line gets its tag number; an edited one, outside GrabarLinea, its total again
    // only when its price, quantity or article changed. Every line takes the ticket's series and
    // date.
    void tbLineasBeforePost(TDataSet& ds);
    // Inside the post's transaction: a line given a hanger, or another one, must get one that
    // lies in a conveyor's range and that no other ticket's undelivered garment hangs on.
    void tbLineasAntesDeEscribir(TDataSet& ds);
    // The promotion counts the inserted line, and the ticket's total follows when the line's
    // amount changed.
    void tbLineasAfterPost(TDataSet& ds);
    // A deleted line is taken out of the promotion counts once it is gone, and the ticket's
    // total follows.
    void tbLineasBeforeDelete(TDataSet& ds);
    void tbLineasAfterDelete(TDataSet& ds);

  private:
    struct Prenda {
        qint64 cliente;
        bool pagada;
        bool gratuita;
    };

    Paso SalirDeArticulo();
    Paso SalirDePrecio();
    Paso SalirDeCantidad();
    std::optional<qint64> ClienteDelTicket() const;
    void RefrescarCliente(qint64 cliente);

    TDatos& datos_;
    TReglasTickets& tickets_;
    // Counted once the post or delete under way has succeeded.
    std::optional<Prenda> alta_;
    std::optional<Prenda> baja_;
    bool importeCambiado_ = false;
};
