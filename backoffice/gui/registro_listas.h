#pragma once
// The customer, garment and payment lists, under the names the main window's listing menus
// ask for.

class TCatalogoVentanas;

void RegistrarListas(TCatalogoVentanas& catalogo);
