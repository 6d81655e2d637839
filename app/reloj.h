#pragma once
// The program's clock. Everything that depends on today's date (the pesetas era, date defaults
// of new rows) asks here, so that a test can stop the clock at a chosen moment.

#include <QDate>
#include <QDateTime>

class Reloj {
  public:
    static QDate Hoy();
    static QDateTime Ahora();

    // The clock stands still at this moment until Soltar().
    static void Fijar(const QDateTime& momento);
    // Back to the system clock.
    static void Soltar();
};
