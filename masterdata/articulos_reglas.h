#pragma once
// The rules of the article windows: the two queries of the article search, the monthly amounts
// of the editor, the hanger shares an article may take and the store an article may name.

#include <QList>
#include <QString>

#include <optional>

#include "masterdata/importes_mensuales.h"

class TBaseDatos;
class TTabla;

// The reference "Ver Todos los Registros" leaves out.
inline constexpr const char* ReferenciaOculta = "_._-";

// The text search of the article search (`tabla`, a cursor of the search's own over the
// articles): every column of the articles whose description, family or reference holds the text,
// ignoring case and accents (TTabla::SetBusqueda), in reference order. Opens the cursor the
// first time; true when it found an article.
bool AbrirBusquedaArticulos(TTabla& tabla, const QString& texto);
// "Ver Todos los Registros": every article but the one whose reference is "_._-", in reference
// order; true when there is one.
bool AbrirTodosArticulos(TTabla& tabla);

// The monthly amounts of an article: each line of it adds its total into the month of its date,
// whatever the year; a line without a date adds nothing.
ImportesMensuales ImportesArticulo(TBaseDatos& empresa, const QString& referencia);

// The shares of a hanger ("% ocupación") an article may take on the external conveyor, in the
// order the list offers them: 30, 50, 100, 150, 200, 300.
const QList<int>& ValoresOcupacion();

// A store chosen for an article: its code as the value of the 16-bit field `Almacen`, or, when
// the code is not a whole number or does not fit the field, why it cannot be chosen.
struct AlmacenArticulo {
    std::optional<int> codigo;
    QString error;  // in Spanish, for the user; empty when `codigo` is set
};
AlmacenArticulo CodigoAlmacenArticulo(const QString& codigo);
