#pragma once
// The alert list and the mass alert of the main window, under the names it asks for.

class TCatalogoVentanas;

void RegistrarAlertas(TCatalogoVentanas& catalogo);
