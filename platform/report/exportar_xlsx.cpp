#include "platform/report/exportar_xlsx.h"

#include <QFile>

#include <xlsxwriter.h>

#include "platform/report/exportar_tabla.h"

namespace {

bool EsNumero(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int ||
           t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

}  // namespace

bool ExportarXlsx(const InformeGenerado& informe, const QString& ruta, QString* error) {
    const TablaInforme t = TablaDeInforme(informe);
    const QByteArray nombre = QFile::encodeName(ruta);
    lxw_workbook* libro = workbook_new(nombre.constData());
    const auto falla = [&] {
        if (error) *error = QStringLiteral("No se puede escribir el fichero \"%1\".").arg(ruta);
        return false;
    };
    if (!libro) return falla();
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    for (int i = 0; i < t.filas.size(); ++i) {
        for (const CeldaTabla& c : t.filas[i].celdas) {
            lxw_format* f = c.negrita ? negrita : nullptr;
            if (EsNumero(c.valor)) {
                worksheet_write_number(hoja, i, c.columna, c.valor.toDouble(), f);
            } else {
                worksheet_write_string(hoja, i, c.columna, c.texto.toUtf8().constData(), f);
            }
        }
    }
    return workbook_close(libro) == LXW_NO_ERROR || falla();
}
