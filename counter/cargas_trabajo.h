#pragma once
// The shop's workload: the garments whose tickets are due for delivery in a date range, so that
// the shop sees what must be cleaned today, tomorrow or this week. Each garment is in one of
// three states:
//   "P" pending:   not delivered and on no hanger (no hanger number, or 0);
//   "T" finished:  not delivered, on a hanger;
//   "E" delivered: its delivery date is filled.
// The screen shows the states the user ticks, and counts the garments of each state it shows.
// The lines are read through a query of the screen's own; nothing is written.

#include <QColor>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

class TBaseDatos;
class TConsulta;

inline constexpr char kCargaPendiente[] = "P";
inline constexpr char kCargaTerminada[] = "T";
inline constexpr char kCargaEntregada[] = "E";

// The states ticked on the screen.
struct EstadosCargas {
    bool pendientes = true;
    bool terminados = false;
    bool entregados = false;
};

// How many garments of each state the query lists.
struct RecuentoCargas {
    int pendientes = 0;
    int terminados = 0;
    int entregados = 0;
    bool operator==(const RecuentoCargas&) const = default;
};

enum class RangoCargas { Hoy, Manana, Semana, EntreFechas };

struct PeriodoCargas {
    QDate desde;
    QDate hasta;
    bool operator==(const PeriodoCargas&) const = default;
};

// The delivery dates a range button proposes on `hoy`: today; tomorrow; today and the seven
// days after it; the first to the last day of the current month.
PeriodoCargas PeriodoDeRango(RangoCargas rango, const QDate& hoy);

// The query of the lines due for delivery between :fDesde and :fHasta (the ticket's delivery
// date), with the ticket's `Entrega`, in article order, of exactly the states ticked: none
// ticked lists nothing.
QString ConsultaCargas(const EstadosCargas& estados);
// How many lines of each state that query lists: the columns Pendientes, Terminadas and
// Entregadas of one row.
QString ConsultaRecuentoCargas(const EstadosCargas& estados);

// The state of a line from its delivery date and its hanger number.
QString EstadoCarga(const QVariant& entregado, const QVariant& numero);

// A colour number of the shop's older program: red in the low byte, then green, then blue.
QColor ColorDeNumero(quint32 numero);
// The row colour of a state: white for pending, 12109818 for finished, 11796403 for delivered.
QColor ColorEstadoCarga(const QString& estado);

// The screen's query and its counts.
class TCargasTrabajo : public QObject {
    Q_OBJECT
  public:
    explicit TCargasTrabajo(TBaseDatos* empresa, QObject* propietario = nullptr);

    TConsulta* Consulta() const { return sqlCargas_; }

    // Runs the query again for the period and the states, and counts what it lists.
    RecuentoCargas Consultar(const PeriodoCargas& periodo, const EstadosCargas& estados);

  private:
    TConsulta* sqlCargas_;
    TConsulta* recuento_;
};
