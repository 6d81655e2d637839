#include "platform/report/formato_numero.h"

#include <algorithm>
#include <cmath>

QString FormatoNumeroInforme(double valor, int decimales) {
    decimales = std::clamp(decimales, 0, 5);
    if (!std::isfinite(valor)) valor = 0;
    const double escala = std::pow(10.0, decimales);
    const double s = valor * escala;
    // A product such as 1.005 * 100 lands just below the half; treat anything that close to a
    // half as the half the person typed.
    const double entero = std::trunc(s);
    const double resto = std::fabs(s - entero);
    const double margen = std::max(1e-7, std::fabs(s) * 1e-14);
    double r;
    if (std::fabs(resto - 0.5) < margen) {
        r = entero + (s < 0 ? -1 : 1);
    } else {
        r = std::round(s);
    }
    const bool negativo = r < 0;
    const unsigned long long n = static_cast<unsigned long long>(std::fabs(r));
    const unsigned long long p = static_cast<unsigned long long>(escala);
    QString enteros = QString::number(n / p);
    for (int i = enteros.size() - 3; i > 0; i -= 3) enteros.insert(i, '.');
    QString texto = enteros;
    if (decimales > 0) {
        texto += ',' + QString::number(n % p).rightJustified(decimales, '0');
    }
    return negativo ? '-' + texto : texto;
}
