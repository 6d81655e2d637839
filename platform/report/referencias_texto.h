#pragma once
// The references a layout text holds in brackets:
//   [Source.Field]          a field of a source's current row
//   [Var.Name]              a variable the caller set (shown as given, never evaluated)
//   [Fn.Name]               a registered function
//   [Pagina] [Paginas]      page number and page count
//   [Suma(Source.Field)]    sum over the band's scope (group, page or report)
//   [Cuenta(Source)]        rows of a source over the band's scope
//   [Acumulado(Source.Field)] running sum since the start of the report
// "[[" writes a bracket.

#include <QList>
#include <QString>

enum class TipoTrozo {
    Literal,
    Campo,
    Variable,
    Funcion,
    Pagina,
    Paginas,
    Suma,
    Cuenta,
    Acumulado
};

struct TrozoTexto {
    TipoTrozo tipo = TipoTrozo::Literal;
    QString texto;   // the literal text, or the reference as written (without brackets)
    QString fuente;  // fields and aggregates
    QString nombre;  // field, variable or function name
};

// Splits a text into literal pieces and references; false with a Spanish message naming the
// fault when a bracket is left open or a reference has an unknown form.
bool AnalizarTexto(const QString& texto, QList<TrozoTexto>* trozos, QString* error);
// One reference, without its brackets.
bool AnalizarReferencia(const QString& referencia, TrozoTexto* trozo, QString* error);
