/*
 * Turns a layout text into an ordered list of literal and reference pieces. One left-to-right scan
 * gathers literal characters and hands what lies between brackets to the reference parser, which
 * tries the fixed words and calls first and the dotted form last. Only the form is checked here,
 * not whether a source, field or function exists.
 */
#include "platform/report/referencias_texto.h"

namespace {

// "Source.Field" -> both parts, neither empty.
bool Partir(const QString& s, QString* fuente, QString* campo) {
    // The first dot splits, so "A.B.C" gives "A" and "B.C".
    const int punto = s.indexOf('.');
    if (punto <= 0 || punto == s.size() - 1) return false;
    *fuente = s.left(punto).trimmed();
    *campo = s.mid(punto + 1).trimmed();
    // Tested again after trimming, because a side made only of spaces passes the position check
    // above.
    return !fuente->isEmpty() && !campo->isEmpty();
}

// "Name(arguments)" -> arguments, when the name matches.
bool Llamada(const QString& s, const QString& nombre, QString* argumento) {
    // The parenthesis must follow the name directly. For "Suma(Ventas.Total)", 18 characters, the
    // argument is the 18 - 4 - 2 = 12 from position 5.
    if (!s.startsWith(nombre + '(', Qt::CaseInsensitive) || !s.endsWith(')')) return false;
    *argumento = s.mid(nombre.size() + 1, s.size() - nombre.size() - 2).trimmed();
    return true;
}

}  // namespace

// Resets `*t` first, so nothing from an earlier parse survives; after a failure it may be partly
// filled.
bool AnalizarReferencia(const QString& referencia, TrozoTexto* t, QString* error) {
    const QString r = referencia.trimmed();
    *t = TrozoTexto{};
    t->texto = r;
    QString arg;
    const auto mal = [&] {
        if (error) *error = QStringLiteral("La referencia \"[%1]\" no es válida.").arg(r);
        return false;
    };
    if (r.compare("Pagina", Qt::CaseInsensitive) == 0) {
        t->tipo = TipoTrozo::Pagina;
        return true;
    }
    if (r.compare("Paginas", Qt::CaseInsensitive) == 0) {
        t->tipo = TipoTrozo::Paginas;
        return true;
    }
    if (Llamada(r, "Suma", &arg) || Llamada(r, "Acumulado", &arg)) {
        // Both calls share one branch, so the name is looked at again to tell them apart.
        t->tipo =
            r.startsWith("Suma", Qt::CaseInsensitive) ? TipoTrozo::Suma : TipoTrozo::Acumulado;
        return Partir(arg, &t->fuente, &t->nombre) || mal();
    }
    if (Llamada(r, "Cuenta", &arg)) {
        t->tipo = TipoTrozo::Cuenta;
        // The whole argument is the source, since rows are counted and no field is involved.
        t->fuente = arg;
        return !arg.isEmpty() || mal();
    }
    QString prefijo, nombre;
    if (!Partir(r, &prefijo, &nombre)) return mal();
    // "Var" and "Fn" are reserved in any letter case: a source with either name cannot be reached
    // as a field. `fuente` stays empty for both.
    if (prefijo.compare("Var", Qt::CaseInsensitive) == 0) {
        t->tipo = TipoTrozo::Variable;
    } else if (prefijo.compare("Fn", Qt::CaseInsensitive) == 0) {
        t->tipo = TipoTrozo::Funcion;
    } else {
        t->tipo = TipoTrozo::Campo;
        t->fuente = prefijo;
    }
    t->nombre = nombre;
    return true;
}

bool AnalizarTexto(const QString& texto, QList<TrozoTexto>* trozos, QString* error) {
    trozos->clear();
    QString literal;
    // Skips empty text, so adjacent references get no blank piece between them.
    const auto cerrarLiteral = [&] {
        if (literal.isEmpty()) return;
        trozos->append(TrozoTexto{TipoTrozo::Literal, literal, {}, {}});
        literal.clear();
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != '[') {
            literal += c;
            continue;
        }
        // Must be tested before looking for a closing bracket, or "[[" would open a reference. A
        // "]" outside a reference is ordinary text, so "[[x]" yields "[x]".
        if (i + 1 < texto.size() && texto[i + 1] == '[') {
            literal += '[';
            ++i;
            continue;
        }
        const int cierre = texto.indexOf(']', i + 1);
        if (cierre < 0) {
            if (error) *error = QStringLiteral("Falta el corchete de cierre en \"%1\".").arg(texto);
            return false;
        }
        TrozoTexto t;
        if (!AnalizarReferencia(texto.mid(i + 1, cierre - i - 1), &t, error)) return false;
        // The pending literal goes in before the reference to keep reading order: "Total:
        // [Pagina]." gives "Total: ", the reference and ".".
        cerrarLiteral();
        trozos->append(t);
        // Rests on the closing bracket; the loop's increment then steps past it.
        i = cierre;
    }
    cerrarLiteral();
    return true;
}
