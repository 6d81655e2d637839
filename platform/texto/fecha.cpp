#include "platform/texto/fecha.h"

#include <QStringList>

#include <algorithm>

namespace {

// Digits only, one or two of them for the day and month, two or four for the year.
bool SoloCifras(const QString& t, std::initializer_list<int> largos) {
    if (std::find(largos.begin(), largos.end(), t.size()) == largos.end()) return false;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// The sliding window of two-digit years: from 50 years back to 49 ahead of this year.
int AnioCompleto(int dosCifras) {
    const int base = QDate::currentDate().year() - 50;
    int anio = base / 100 * 100 + dosCifras;
    if (anio < base) anio += 100;
    return anio;
}

}  // namespace

QString FormatoFecha(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate LeerFecha(const QString& texto, bool* ok) {
    if (ok) *ok = false;
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3 || !SoloCifras(p[0], {1, 2}) || !SoloCifras(p[1], {1, 2}) ||
        !SoloCifras(p[2], {2, 4})) {
        return {};
    }
    int anio = p[2].toInt();
    if (p[2].size() == 2) anio = AnioCompleto(anio);
    const QDate d(anio, p[1].toInt(), p[0].toInt());
    if (ok) *ok = d.isValid();
    return d;
}
