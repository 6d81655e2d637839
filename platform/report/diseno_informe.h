#pragma once
// The layout model of a report: its page, its bands in order and the elements of each band.
// A layout only describes how rows, variables and registered functions look on paper; it holds
// no script and names no file, process or address, so a layout from a shared folder can change
// the look of a report and nothing else. Measures are in millimetres.

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

enum class TipoBanda {
    Titulo,            // once, at the start of the report
    CabeceraPagina,    // top of every page
    PiePagina,         // bottom of every page (right after the content on a roll)
    CabeceraColumnas,  // under the page header on every page
    Maestro,           // once per row of its source
    Detalle,           // once per row of its source, for each master row
    CabeceraGrupo,     // when the value of its field changes
    PieGrupo,          // closes the group of the same field
    Resumen,           // once, after the last row
};

enum class TipoElemento { Texto, Linea, Caja, Imagen, CodigoBarras };
enum class Alineacion { Izquierda, Centro, Derecha };
enum class TipoPagina { A4, Rollo, Etiqueta };

// The names used in layout files and shown in the designer.
QString NombreBanda(TipoBanda t);
bool BandaPorNombre(const QString& nombre, TipoBanda* t);
QString NombreElemento(TipoElemento t);
bool ElementoPorNombre(const QString& nombre, TipoElemento* t);

// Shows a band or an element only when a reference compares with a literal as stated
// ("Var.CodBarras" "=" "S"). Not an expression: one reference, one operator, one literal.
struct CondicionVisible {
    QString referencia;  // what goes between brackets in a text: "Var.X", "Tickets.Total"
    QString operador;    // "=", "<>", "<", "<=", ">", ">="
    QString valor;
    bool Vacia() const { return referencia.isEmpty(); }
    bool operator==(const CondicionVisible&) const = default;
};

struct ElementoDiseno {
    TipoElemento tipo = TipoElemento::Texto;
    double x = 0, y = 0, ancho = 40, alto = 5;  // within the band
    // Text with references in brackets (texts and barcodes): "Total: [Tickets.Total]".
    QString texto;
    // How references are shown: "" as they come, "N0".."N5" Spanish number with that many
    // decimals, "fecha" dd/mm/yyyy, "hora" hh:mm.
    QString formato;
    Alineacion alineacion = Alineacion::Izquierda;
    QString familia = QStringLiteral("DejaVu Sans");
    double tamano = 9;  // points
    bool negrita = false;
    bool cursiva = false;
    double grosor = 0.2;  // lines and boxes
    QByteArray imagen;    // pictures: PNG or JPEG bytes kept in the layout itself
    CondicionVisible visibleSi;
    bool operator==(const ElementoDiseno&) const = default;
};

struct BandaDiseno {
    TipoBanda tipo = TipoBanda::Maestro;
    double alto = 5;
    QString fuente;  // master and detail bands: the source they walk
    QString campo;   // group bands: "Source.Field" whose change opens a group
    QList<ElementoDiseno> elementos;
    CondicionVisible visibleSi;
    bool operator==(const BandaDiseno&) const = default;
};

struct PaginaDiseno {
    TipoPagina tipo = TipoPagina::A4;
    bool apaisada = false;           // A4 only
    double ancho = 210, alto = 297;  // roll (width) and labels (both); A4 is fixed
    double margenIzquierdo = 10, margenSuperior = 10, margenDerecho = 10, margenInferior = 10;

    // The sheet size; a roll reports its width and a height of 0 (it follows the content).
    QSizeF Tamano() const;
    bool operator==(const PaginaDiseno&) const = default;
};

struct DisenoInforme {
    static constexpr int kVersion = 1;

    QString nombre;  // the key callers use ("fr001", "ticket")
    QString titulo;  // shown in the preview's caption
    PaginaDiseno pagina;
    QList<BandaDiseno> bandas;

    // The first band of a kind, or nullptr.
    const BandaDiseno* Banda(TipoBanda t) const;
    bool operator==(const DisenoInforme&) const = default;
};
