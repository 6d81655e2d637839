#pragma once
// A spreadsheet file written through libxlsxwriter in its constant-memory mode (each row goes to
// disk as it is written), with its one sheet and a bold format for headings.

#include <QString>

#include <optional>

#include <xlsxwriter.h>

struct LibroXlsx {
    lxw_workbook* libro = nullptr;
    lxw_worksheet* hoja = nullptr;
    lxw_format* negrita = nullptr;
};

// None when the file cannot be made; `error` then says so.
std::optional<LibroXlsx> AbrirLibroXlsx(const QString& ruta, QString* error);
// Writes the file out and frees the workbook; false, with `error`, when it cannot be written.
bool CerrarLibroXlsx(const LibroXlsx& libro, const QString& ruta, QString* error);
