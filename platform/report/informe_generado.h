#pragma once
// A report laid out: pages of bands, each band with its pieces placed on the sheet (millimetres
// from the sheet's top-left corner) and its texts already worked out. The paged renderer draws
// it, the character renderer prints it as text and the table exports read its bands as rows.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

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

struct InformeGenerado {
    QString nombre;
    QString titulo;
    QSizeF tamano;  // the sheet; a roll is as long as its content
    double margenIzquierdo = 0;
    QList<PaginaGenerada> paginas;
};
