#include "platform/report/exportar_html.h"

#include "platform/report/exportar_tabla.h"

QByteArray ExportarHtml(const InformeGenerado& informe) {
    const TablaInforme t = TablaDeInforme(informe);
    QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                informe.titulo.toHtmlEscaped() +
                QStringLiteral("</title></head>\n<body>\n<table>\n");
    for (const FilaTabla& f : t.filas) {
        QStringList celdas(t.columnas);
        for (const CeldaTabla& c : f.celdas) {
            QString texto = c.texto.toHtmlEscaped().replace('\r', "").replace('\n', "<br>");
            if (c.negrita) texto = "<b>" + texto + "</b>";
            celdas[c.columna] += texto;
        }
        h += "<tr>";
        for (const QString& c : celdas) h += "<td>" + c + "</td>";
        h += "</tr>\n";
    }
    h += QStringLiteral("</table>\n</body></html>\n");
    return h.toUtf8();
}
