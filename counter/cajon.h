#pragma once
// Opening the cash drawer that hangs on the tickets printer: the printer receives the drawer
// sequence of parameter 34 as a raw job "Abriendo Cajon".

#include <QString>

#include <functional>

#include "platform/rawprint/fabrica_canal.h"

// The text of a numbered parameter.
using FuenteParametros = std::function<QString(int numero)>;

// Does nothing when parameter 23 is "S" or parameter 34 is empty. Parameter 34 holds decimal
// byte values, each followed by a comma ("27,112,0,27,112,0" sends 27 112 0 27 112: the last
// number has no comma after it). The whole sequence is checked before anything is sent: an
// item that is not a number from 0 to 255 sends nothing and the user is told which. A failed
// send is told too.
void AbrirCajon(const FuenteParametros& parametro, const QString& impresoraTickets,
                const FabricaCanal& fabrica = CrearCanalSistema);
