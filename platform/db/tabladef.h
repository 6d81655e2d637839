#pragma once
// The description of one table as the catalogue holds it: fields in order, keys, indexes and
// validity checks, with the old engine's facts (type letters, index numbers and options, key
// lengths, block sizes, language drivers) kept as data, because the table-definition files are
// written from them. The SQL of both engines, the datasets' field sizes and the definition files
// all come from these records; nothing else restates a table.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class TipoCampo {
    Alfa,     // A<n>: text of at most n characters (code points)
    Fecha,    // D
    Memo,     // M: long text
    Logico,   // L
    Corto,    // S: 16-bit integer
    Entero,   // I: 32-bit integer
    Autoinc,  // +: 32-bit auto-increment, read-only
    Numero,   // N: 8-byte floating point
    Hora,     // T
};

// The type letter of the old table list ("A", "D", "M", "L", "S", "I", "+", "N", "T").
QString LetraTipo(TipoCampo t);

struct CampoDef {
    QString nombre;
    TipoCampo tipo = TipoCampo::Alfa;
    int tamano = 1;  // characters for Alfa; 1 for every other type
};

// Index options as the old engine numbered them.
enum OpcionIndice : int {
    IdxPrimario = 2,
    IdxUnico = 4,
    IdxDescendente = 8,
    IdxMantenido = 16,
    IdxSubconjunto = 32,
    IdxExpresion = 64,
    IdxSinMayusculas = 128,  // case-insensitive: Spanish order ignoring case
};

struct IndiceDef {
    QString nombre;      // empty for the primary key
    int numero = 0;      // 0 for the primary key, 256... for secondary indexes
    int opciones = 0;    // OpcionIndice bits: 22 for a primary key, 144 for most secondaries
    QStringList campos;  // key fields in order
    int longitudClave = 0;
    int bloque = 2048;     // index block size in bytes
    int reestructura = 1;  // running restructure number

    bool Primario() const { return opciones & IdxPrimario; }
    bool SinMayusculas() const { return opciones & IdxSinMayusculas; }
};

struct ValidacionDef {
    int campo = 0;  // field number, counted from 1
    bool requerido = false;
    bool tieneMinimo = false;
    bool tieneMaximo = false;
    bool tieneDefecto = false;
    QVariant minimo, maximo, defecto;
};

struct TablaDef {
    QString fichero;  // the table's file name as the program names it: "Tickets.DB"
    QString driver;   // language driver: "ANSISPAN", "SPANISH" or "DBWINUS0"
    QList<CampoDef> campos;
    QList<IndiceDef> indices;  // primary key first when there is one, then in declaration order
    QList<ValidacionDef> validaciones;
    // The text fields the typed-text searches look in. Their search objects are derived from
    // this list and kept apart from the table's own definition: they are no part of what a
    // table is compared with.
    QStringList camposBusqueda;
    // The fields a search finds by the whole value typed, which no index of the table's own
    // serves (the ticket search's number names a final ticket too): each gets an index among
    // the search objects.
    QStringList camposBusquedaValor;

    // The SQL name: the file name without its extension ("Tickets", "lineas_factura").
    QString Nombre() const;
    // The field of that name, ignoring case; nullptr when there is none.
    const CampoDef* Campo(const QString& nombre) const;
    int IndiceCampo(const QString& nombre) const;  // -1 when absent
    const IndiceDef* ClavePrimaria() const;
    const IndiceDef* Indice(const QString& nombre) const;  // by name, ignoring case
    // Whether the field can hold no value: the key's fields and the required ones cannot.
    bool AdmiteNulo(int campo) const;
    bool EsBuscado(const QString& campo) const;
};

// The SQL name of a table named as the program names it: "COLORES.DB" -> "COLORES".
QString NombreSqlTabla(const QString& fichero);
