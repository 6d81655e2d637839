#include "backoffice/exportar_dataset_xlsx.h"

#include <QDate>
#include <QFile>

#include <xlsxwriter.h>

#include "platform/db/campo.h"
#include "platform/db/dataset.h"
#include "platform/db/error_bd.h"

namespace {

bool EsNumero(TipoCampo t) {
    return t == TipoCampo::Numero || t == TipoCampo::Corto || t == TipoCampo::Entero ||
           t == TipoCampo::Autoinc;
}

}  // namespace

bool ExportarDataSetXlsx(TDataSet& dataset, const QList<std::pair<QString, QString>>& columnas,
                         const QString& ruta, QString* error) {
    QList<TCampo*> campos;
    QStringList titulos;
    try {
        if (columnas.isEmpty()) {
            for (int i = 0; i < dataset.FieldCount(); ++i) {
                campos << &dataset.Fields(i);
                titulos << dataset.Fields(i).DisplayLabel();
            }
        } else {
            for (const auto& [campo, titulo] : columnas) {
                campos << &dataset.FieldByName(campo);
                titulos << titulo;
            }
        }
    } catch (const EErrorBD& e) {
        if (error) *error = e.Mensaje();
        return false;
    }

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
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");

    for (int c = 0; c < titulos.size(); ++c)
        worksheet_write_string(hoja, 0, c, titulos[c].toUtf8().constData(), negrita);
    lxw_row_t fila = 1;
    for (dataset.First(); !dataset.Eof(); dataset.Next(), ++fila) {
        for (int c = 0; c < campos.size(); ++c) {
            const TCampo& campo = *campos[c];
            if (campo.IsNull()) continue;
            if (EsNumero(campo.Tipo())) {
                worksheet_write_number(hoja, fila, c, campo.AsFloat(), nullptr);
            } else if (campo.Tipo() == TipoCampo::Fecha) {
                const QDate d = campo.AsDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(hoja, fila, c, &dt, fecha);
            } else {
                worksheet_write_string(hoja, fila, c, campo.DisplayText().toUtf8().constData(),
                                       nullptr);
            }
        }
    }
    return workbook_close(libro) == LXW_NO_ERROR || falla();
}
