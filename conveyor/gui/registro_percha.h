#pragma once
// Registers the conveyor's windows in the main window's catalogue, by the names of
// app/claves_ventanas.h: the hanger assignment "TMantAsignacionPerchas" (its answer: every line
// of the ticket has a hanger) and the positioning window "TMantPerchero", which the ticket
// window opens, and the export to the external conveyor "TFormEnvioBattista".

class TCatalogoVentanas;

void RegistrarPercha(TCatalogoVentanas& catalogo);
