#pragma once
// The tag numbers of the garment lines. A ticket draws a counter value N from the common counter
// (parameter 27) or from its seller's own counter, in one statement, and numbers its garments
// N,0 to N,4 from its own N; only when those five are used does it draw again. So a ticket never
// takes a number another station has drawn, whatever the other tickets do meanwhile.
//
// With parameter 37 "S" consecutive lines of one article family share a tag. The family and the
// tag remembered for that belong to the ticket being filled and start afresh with each ticket.

#include <QString>

#include <optional>

#include "counter/resguardo.h"

class ParametrosLeidos;
class TDatos;

// The one test of the common series: parameter 25 is "S". Otherwise each seller has his own.
bool SerieComun(const ParametrosLeidos& parametros);  // read with parameter 25
bool SerieComun(TDatos& datos);

// Draws the next counter value in one statement: from the common counter (parameter 27) when
// `comun`, otherwise from the seller's own. Two stations never draw the same value.
qint64 SacarNumeroResguardo(TDatos& datos, std::optional<qint64> vendedor, bool comun);

class TAsignadorResguardos {
  public:
    explicit TAsignadorResguardos(TDatos& datos) : datos_(datos) {}

    // A new ticket begins: its first garment opens a new counter value.
    void NuevoTicket();
    // The ticket's lines were counted again: the sub-index follows the tag of its last line
    // (0 when the ticket has no lines or that tag is whole), keeping the ticket's own N.
    void Situar(std::optional<qint64> ticket, std::optional<double> ultimoResguardo);
    // The tag of a garment line being inserted into `ticket` for the article `articulo`;
    // `vendedor` is the ticket's seller, whose counter is drawn from outside the common series.
    // `parametros` were read with parameters 25 and 37.
    double Asignar(qint64 ticket, const QString& articulo, std::optional<qint64> vendedor,
                   const ParametrosLeidos& parametros);

    // The sub-index of the last tag given; 5 makes the next garment draw a new counter value.
    int IndiceResguardo() const { return indice_; }
    const QString& UltimaFamilia() const { return familia_; }
    double UltimoResguardo() const { return resguardo_; }

  private:
    void Empezar(std::optional<qint64> ticket);

    TDatos& datos_;
    std::optional<qint64> ticket_;
    qint64 numero_ = 0;  // the ticket's counter value; 0 while it has none
    int indice_ = Resguardo::kUltimoIndice + 1;
    QString familia_;
    double resguardo_ = 0;
};
