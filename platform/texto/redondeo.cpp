#include "platform/texto/redondeo.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Beyond this every double is a whole number: nothing is left to round.
constexpr double kSinDecimales = 9007199254740992.0;  // 2^53

// A product such as 1.005 * 100 comes out as 100.49999999999999; the value meant is 100.5.
// Fifteen significant digits are all a double holds for certain, so the value is cut to them.
double QuitarErrorBinario(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= kSinDecimales) return x;
    char buf[32];
    const auto fin = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double y = x;
    std::from_chars(buf, fin.ptr, y);
    return y;
}

// The conversion of an out-of-range double to an integer is undefined: saturate instead.
qint64 AEntero(double x) {
    constexpr double limite = 9223372036854775808.0;  // 2^63
    if (std::isnan(x)) return 0;
    if (x >= limite) return std::numeric_limits<qint64>::max();
    if (x < -limite) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(x);
}

}  // namespace

qint64 Redondear(double valor) { return AEntero(std::trunc(QuitarErrorBinario(valor) + 0.5)); }

qint64 RedondearSimetrico(double valor) { return AEntero(std::round(QuitarErrorBinario(valor))); }

double RedondearDecimales(int decimales, double valor) {
    const double factor = std::pow(10.0, std::abs(decimales));
    const double escalado = decimales >= 0 ? valor * factor : valor / factor;
    if (!std::isfinite(escalado) || std::fabs(escalado) >= kSinDecimales) return valor;
    const double entero = std::round(QuitarErrorBinario(escalado));
    // Adding 0.0 turns a rounded -0 into 0, so that it never shows as "-0".
    return (decimales >= 0 ? entero / factor : entero * factor) + 0.0;
}
