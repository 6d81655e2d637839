#pragma once
// The shop's listings: for each one its layouts (the A4 "fr..." one shown on screen, the 80 mm
// "frt..." one for the ticket printer), the source its layout reads, the query that fills it,
// the orders it may be sorted by (chosen by position, never typed) and the texts its layout
// shows. The queries are the listings' own: no listing filters or reorders a dataset that an
// open window shares.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

enum class Listado {
    Colores,
    Vendedores,
    Observaciones,
    FormasPago,
    TiposIva,
    Articulos,
    Inventario,
    PrendasPendientes,
    Caja,
    Ofertas,
    Albaranes,
    VentasFormaPago,
    Resguardos,
    VentasArticulos,
    TicketsFinales,
    AlbaranesPorDias,
    PrendasEntregadas,
    PrendasPerchero,
    TicketsCliente,
};

struct DescripcionListado {
    Listado listado;
    QString informe;        // the A4 layout
    QString informeTicket;  // the ticket-printer layout; empty: only the screen
    QString fuente;         // the source name the layouts read
    QString titulo;         // heading of the layouts (untranslated)
    QString sql;            // ":Desde" and ":Hasta" for the dates, "%Orden" for the order
    QStringList ordenes;    // the values %Orden may take, by the order chosen
    bool fechas = true;     // the query takes the date range
    bool cliente = false;   // the query takes ":Cliente"
    QList<std::pair<QString, QString>> variables;  // layout variable, text (untranslated)
    QList<std::pair<QString, QString>> etiquetas;  // column, heading in the spreadsheet
};

const DescripcionListado& DescripcionDe(Listado l);
const QList<Listado>& TodosLosListados();

// The heading of a date dialog: its caption with the letters a to z in capitals; accented
// letters and every other character stay as they are.
QString MayusculasAZ(const QString& texto);

// The text the payment-type listing shows for collections whose payment type is gone.
QString TextoSinFormaPago();
