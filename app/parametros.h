#pragma once
// The numbered configuration parameters of a company (its Config table): the catalogue of
// numbers 1 to 5 and 7 to 39 with their descriptions and defaults, the rule that adds the
// missing rows when the table opens, and the three accessors by number. The rows live behind
// `AlmacenParametros`, so the rules work the same over the company table and over memory.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

enum class TipoParametro { Texto, Numero };

struct Parametro {
    int Cod = 0;
    QString Desc;  // as stored: at most LongitudDescripcion characters
    TipoParametro Tipo = TipoParametro::Texto;
    double Numerico = 0;  // the value of a numeric parameter, 0 for a text one
    QString Literal;      // the value of a text parameter ("S"/"N" for options), empty otherwise
};

inline constexpr int LongitudDescripcion = 30;

// Every parameter with its default, in ascending order. Parameter 15 (delivery date) defaults
// to `hoy` as "dd/mm/yyyy".
QList<Parametro> CatalogoParametros(const QDate& hoy);

// The catalogue rows whose numbers are not in `existentes`, in ascending order: an existing row
// is never rewritten, whatever the defaults are now.
QList<Parametro> ParametrosQueFaltan(const QSet<int>& existentes, const QDate& hoy);

class AlmacenParametros {
  public:
    virtual ~AlmacenParametros() = default;
    // The numbers that have a row.
    virtual QSet<int> Codigos() = 0;
    // The row as stored now (another station may have written it); none when absent.
    virtual std::optional<Parametro> Leer(int cod) = 0;
    // Adds the row; false (and nothing changed) when its number already has one.
    virtual bool Anadir(const Parametro& p) = 0;
    // Writes both values of an existing row; false (and nothing written) when there is none.
    virtual bool Grabar(int cod, const QString& literal, double numerico) = 0;
};

// Adds the missing rows with their defaults, parameter 15 dated from the program's clock.
void AnadirParametrosQueFaltan(AlmacenParametros& almacen);

// 0 when the parameter has no row.
double LeerConfigNumero(AlmacenParametros& almacen, int cod);
// The empty text when the parameter has no row.
QString LeerConfigLiteral(AlmacenParametros& almacen, int cod);
// Writes both values (callers pass "" for numeric and 0 for text parameters); only existing
// parameters are written. True when the row was written.
bool GrabarConfig(AlmacenParametros& almacen, int cod, const QString& literal, double numerico);
