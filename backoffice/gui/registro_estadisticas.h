#pragma once
// The statistics charts, under the names the main window asks for.

class TCatalogoVentanas;

void RegistrarEstadisticas(TCatalogoVentanas& catalogo);
