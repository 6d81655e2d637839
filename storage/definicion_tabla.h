#pragma once
// A table as a table-definition file ("Ficheros.Dat", "Datos.Dat") describes it: fields with the
// files' own type numbers, indexes with their option words, validity checks with their values in
// the old engine's byte form. The definition of each table is kept in its database in this form,
// so that a table compares with a file's block exactly as it was made.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "platform/db/tabladef.h"

// Field-type numbers of the definition files; they differ from the engine codes of the table
// creation. The numbers left out (0, 4, 13, 20 to 39) are kinds no table can hold.
enum TipoFichero : int {
    TfAlfa = 1,  // size = length
    TfCorto = 2,
    TfEntero = 3,
    TfLogico = 5,
    TfNumero = 6,
    TfMoneda = 7,
    TfBcd = 8,
    TfFecha = 9,
    TfHora = 10,
    TfFechaHora = 11,
    TfBytes = 12,  // size = length
    TfAutoinc = 14,
    TfBlob = 15,  // size = bytes held in the record
    TfMemo = 16,  // size as 15
    TfGrafico = 17,
    TfMemoFormato = 18,
    TfOle = 19,
};

// Whether a table can hold a field of that number (1 to 19 but 4 and 13).
bool TipoDeTabla(int tipo);
// The program's field kind for a file type; nullopt for the kinds the program has no field for
// (money, BCD, timestamp, bytes, blobs, graphics, formatted memo, OLE).
std::optional<TipoCampo> TipoCampoDeFichero(int tipo);
int TipoFicheroDe(TipoCampo t);
// Whether the file type's size means something (string, bytes, the blob kinds).
bool TipoConTamano(int tipo);

struct CampoDefinicion {
    QString nombre;
    int tipo = TfAlfa;
    int tamano = 0;
    bool requerido = false;  // the field line's flag
};

// Option words of an index line, kept as the catalogue's option bits.
struct IndiceDefinicion {
    QString nombre;  // empty for the primary key
    QStringList campos;
    int opciones = 0;  // IdxPrimario, IdxUnico, IdxDescendente, IdxSinMayusculas, IdxExpresion

    bool Primario() const { return opciones & IdxPrimario; }
};

// A value as the old engine holds it for the field's type: the listed bytes of a value of at
// most 256 bytes, the rest being zero.
struct ValidacionDefinicion {
    QString campo;
    bool requerido = false;
    std::optional<QByteArray> minimo, maximo, defecto;
    QString picture;
};

struct DefinicionTabla {
    QString fichero;  // the table's file name as the "Table Name=" line gives it
    QList<CampoDefinicion> campos;
    QList<IndiceDefinicion> indices;  // primary key first
    QList<ValidacionDefinicion> validaciones;

    int IndiceCampo(const QString& nombre) const;  // ignoring case; -1 when absent
    const CampoDefinicion* Campo(const QString& nombre) const;
};

// The most bytes a check value holds, and its whole size in the old engine.
inline constexpr int kMaxBytesValor = 256;

// A check value's bytes for a value of the field's kind: text in Windows-1252, numbers little
// endian, a date as the days from 01/01/0001 (that day being 1), a time as milliseconds from
// midnight, a logical as a 16-bit 1 or 0.
QByteArray BytesDeValor(const QVariant& valor, TipoCampo tipo);
// The value those bytes hold for the field's kind (QString, int, double, bool, QDate, QTime);
// an invalid QVariant for an empty text or a date of day 0.
QVariant ValorDeBytes(const QByteArray& bytes, TipoCampo tipo);

// The definition the catalogue gives a table: what its creation makes.
DefinicionTabla DefinicionDeCatalogo(const TablaDef& t);

// The table the definition makes, as the table creation takes it: the catalogue table's SQL
// name and language driver, the definition's fields, keys, indexes and checks, and the catalogue's
// searched fields that it has (their search objects are the table's). The definition
// must have passed the checks of the definition files (known kinds, fields that exist).
TablaDef TablaDeDefinicion(const DefinicionTabla& d, const TablaDef& catalogo);
