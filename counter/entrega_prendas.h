#pragma once
// Handing a ticket's garments back: a garment is delivered when its line has a delivery date
// (`Lineas.Entregado`). The delivery works on a copy of the ticket's lines, read by key: the
// dates are given in the copy, one line at a time or all together, and written when the user
// accepts, in one transaction, only on the lines whose date changed, so that no line rule runs
// and a failure leaves every line as it was.
//
// With the external conveyor link on (parameter 35 "S") a delivered garment of store 1 was
// handed out by that conveyor: its date never changes again. Taking a date off puts the
// garment back on its hanger, which must not be held meanwhile by another ticket's garment.
// Before the delivery the motorised conveyor brings each hung, undelivered garment to the
// counter.

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>

#include "counter/fichero_automat.h"

class ServicioPercha;
class TBaseDatos;
class TDatos;

// A garment line as the delivery shows and dates it.
struct LineaEntrega {
    qint64 linea = 0;  // the key of the stored line
    qint64 ticket = 0;
    QString articulo;
    QString descripcion;
    QString color;
    QString observaciones;
    QString tipo;
    double cantidad = 0;
    double precio = 0;
    double total = 0;
    int almacen = 0;  // 0 when the line has no store
    int percha = 0;   // 0 when the garment hangs on no hanger
    QDate entregado;  // the date in the copy; null while not delivered
    QDate leido;      // the date as it was read; null when it was not delivered
};

// The lines of a ticket, in line order, each with its date as stored.
QVector<LineaEntrega> LeerLineasEntrega(TBaseDatos& empresa, qint64 ticket);
// Whether the external conveyor link is on (parameter 35 "S").
bool EnlaceAutomatActivo(TBaseDatos& empresa);

// The link keeps a delivered garment of store 1 from taking `fecha` (null: no date), unless
// that is the date it has; the user is told TextoAnulacionColgado (counter/entrega_tactil.h).
bool EntregaRetenida(const LineaEntrega& l, const QDate& fecha, bool enlace);

// The date typed for a delivery into `fecha`: "dd/mm/yyyy", or null for an empty text; false
// when the text is no date, and the user is told.
bool LeerFechaEntrega(const QString& texto, QDate* fecha);

enum class OpcionEntrega {
    SinFecha = 0,      // only the garments without a date take it
    TodoElTicket = 1,  // every garment takes it; with no date, every garment loses its own
};
// "Entregar" over the copy, line by line in order: with a date, the option's lines take it;
// with none (a null date), option 1 takes every line's date off and option 0 changes nothing.
// The pass stops at the first line the link keeps, the lines before keeping their new dates;
// its index then, -1 when none was kept.
int AsignarFechaEntrega(QVector<LineaEntrega>& lineas, const QDate& fecha, OpcionEntrega opcion,
                        bool enlace);

// Writes the copy's dates on the lines whose date changed, in one transaction of the company:
// each line is found by key and must still have the date that was read (another station's
// delivery is never overwritten); the link is read again and keeps what it keeps; a garment
// whose date is taken off goes back on its hanger only while no other ticket's undelivered
// garment hangs on it. Any refusal writes nothing: EErrorBD with the reason. The data module's
// lines table then shows the new dates. Returns the garments of store 1 delivered by this
// write, for the external conveyor (empty when its link is off).
QVector<PrendaAutomat> GrabarEntregas(TDatos& datos, const QVector<LineaEntrega>& lineas);

// A garment the motorised conveyor brings to the counter.
struct PrendaPercha {
    int percha = 0;
    QString descripcion;
    QString color;

    bool operator==(const PrendaPercha&) const = default;
};
// The hung, undelivered garments of the lines, in line order.
QVector<PrendaPercha> PrendasATraer(const QVector<LineaEntrega>& lineas);

enum class FinRecorrido {
    Completo,
    Detenido,  // the conveyor stopped short (the operator, or a failure it told of)
};
// Brings each garment in turn: `traida(i)` once the ith is at the counter, then `pausa()` before
// the next one is searched, so that the operator takes it. A hanger no conveyor holds is passed
// over; the first move that ends short ends the run.
FinRecorrido TraerPrendas(ServicioPercha& percha, const QVector<PrendaPercha>& prendas,
                          const std::function<void(int)>& traida,
                          const std::function<void()>& pausa);
