#pragma once
// The listings of the main menu and the two ticket-listing windows, under the names the main
// window asks for. `finDelDia` says whether the end-of-day run is on: its listings then skip
// their dialogs and print today's on the ticket printer.

#include <functional>

class TCatalogoVentanas;

void RegistrarListados(TCatalogoVentanas& catalogo, std::function<bool()> finDelDia);
