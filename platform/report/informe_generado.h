#pragma once
// A report laid out: pages of bands, each band with its pieces placed on the sheet (millimetres
// from the sheet's top-left corner) and its texts already worked out. The paged renderer draws
// the pages, the character renderer prints them as text and the table exports read their bands
// as rows, each taking the pages one at a time (PaginasInforme): a report of thousands of pages
// need never be held whole.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>

#include "platform/report/diseno_informe.h"

struct PiezaGenerada {
    TipoElemento tipo = TipoElemento::Texto;
    QRectF caja;
    QString texto;   // texts as shown; barcodes: the data encoded
    QVariant valor;  // the bare value when the text is one single reference (for spreadsheets)
    Alineacion alineacion = Alineacion::Izquierda;
    QString familia;
    double tamano = 9;
    bool negrita = false;
    bool cursiva = false;
    double grosor = 0.2;
    QByteArray imagen;
};

struct BandaGenerada {
    TipoBanda tipo = TipoBanda::Maestro;
    double y = 0;
    double alto = 0;
    QList<PiezaGenerada> piezas;
};

struct PaginaGenerada {
    QList<BandaGenerada> bandas;
};

struct CabeceraInforme {
    QString nombre;
    QString titulo;
    QSizeF tamano;  // the sheet; a roll is as long as its content
    double margenIzquierdo = 0;
    int paginas = 0;
};

// The pages of a laid-out report, in order: all of them kept (InformeGenerado) or each made when
// it is wanted (InformePaginado).
class PaginasInforme {
  public:
    virtual ~PaginasInforme() = default;
    virtual CabeceraInforme Cabecera() const = 0;
    // Hands each page (and its number, from 0) to `pagina` in order; false from it stops.
    virtual void Recorrer(const std::function<bool(const PaginaGenerada&, int)>& pagina) const = 0;
};

struct InformeGenerado : PaginasInforme {
    QString nombre;
    QString titulo;
    QSizeF tamano;  // the sheet; a roll is as long as its content
    double margenIzquierdo = 0;
    QList<PaginaGenerada> paginas;

    CabeceraInforme Cabecera() const override;
    void Recorrer(const std::function<bool(const PaginaGenerada&, int)>& pagina) const override;
};
