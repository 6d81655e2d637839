#pragma once
// Registers the counter's windows in the main window's catalogue, by the names the main window
// asks for, over the data module: the ticket window "TGridTickets", which opens the windows of
// the other parts (the hangers, the conveyor) through the same catalogue, the invoice window
// "TFormFacturar", the invoice reprint "TFormRepetir" and the cash-register session windows
// "TFormAperturaArqueo", "TFormCierreArqueo" and "THistCierres", and the cash listing
// "TListCaja"; and lends the customer editor
// the picture capture window and the picture viewer.

class TCatalogoVentanas;

void RegistrarMostrador(TCatalogoVentanas& catalogo);
