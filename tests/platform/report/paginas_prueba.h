#pragma once
// The pages of a report as the tests read them: every page kept, or the text export as a
// string.

#include <QBuffer>
#include <QString>

#include "platform/report/exportar_texto.h"
#include "platform/report/informe_generado.h"

inline InformeGenerado Recoger(const PaginasInforme& informe) {
    InformeGenerado r;
    const CabeceraInforme c = informe.Cabecera();
    r.nombre = c.nombre;
    r.titulo = c.titulo;
    r.tamano = c.tamano;
    r.margenIzquierdo = c.margenIzquierdo;
    informe.Recorrer([&](const PaginaGenerada& p, int) {
        r.paginas.append(p);
        return true;
    });
    return r;
}

// What an export writes into a file, as bytes.
template <typename Exportar>
QByteArray Escrito(Exportar exportar) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    exportar(b);
    return b.data();
}

inline QString Texto(const PaginasInforme& informe) {
    return QString::fromUtf8(Escrito([&](QIODevice& d) { ExportarTexto(informe, d); }));
}
