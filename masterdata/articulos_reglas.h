#pragma once
// The rules of the article windows: the two queries of the article search, the monthly amounts
// of the editor, the hanger shares an article may take and the store an article may name.

#include <QList>
#include <QString>

#include <optional>

#include "masterdata/importes_mensuales.h"

class TBaseDatos;
class TConsulta;

// The reference "Ver Todos los Registros" leaves out.
inline constexpr const char* ReferenciaOculta = "_._-";

// The text query of the article search (`tabla`): every column of the articles whose upper-cased
// description, family or reference contains the text in upper case (only a-z change), ordered
// by reference. Closes the query, sets it and opens it; true when it found an article.
bool AbrirBusquedaArticulos(TConsulta& tabla, const QString& texto);
// "Ver Todos los Registros": every article but the one whose reference is "_._-", ordered by
// reference; true when there is one.
bool AbrirTodosArticulos(TConsulta& tabla);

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
