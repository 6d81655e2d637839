#pragma once
// The SQL editor "TFormSql", under the name the main window asks for.

class TCatalogoVentanas;

void RegistrarEditorSql(TCatalogoVentanas& catalogo);
