#include "platform/report/exportar_xlsx.h"

#include <QFile>

#include <xlsxwriter.h>

#include "platform/report/exportar_tabla.h"
#include "platform/report/valor_numerico.h"

bool ExportarXlsx(const PaginasInforme& informe, const QString& ruta, QString* error) {
    const QByteArray nombre = QFile::encodeName(ruta);
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(nombre.constData(), &opciones);
    const auto falla = [&] {
        if (error) *error = QStringLiteral("No se puede escribir el fichero \"%1\".").arg(ruta);
        return false;
    };
    if (!libro) return falla();
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    int fila = 0;
    RecorrerTabla(informe, [&](const FilaTabla& f, int) {
        for (const CeldaTabla& c : f.celdas) {
            lxw_format* formato = c.negrita ? negrita : nullptr;
            if (EsValorNumerico(c.valor)) {
                worksheet_write_number(hoja, fila, c.columna, c.valor.toDouble(), formato);
            } else {
                worksheet_write_string(hoja, fila, c.columna, c.texto.toUtf8().constData(),
                                       formato);
            }
        }
        ++fila;
    });
    return workbook_close(libro) == LXW_NO_ERROR || falla();
}
