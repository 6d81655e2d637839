#pragma once
// "Enviar Pte" of the alert list: every pending alert of the open company sent once.

class EmisorAlertas;
class TBaseDatos;
class TDataSet;

// Asks first; on Yes sends every pending alert through `emisor` when it can reach the gateway.
// Meanwhile the windows on `alertas` (the data module's tbAlertas) stop following it; on every
// way out they follow it again and it stands on the row it stood on. A failed send keeps its
// reason in its row and is told once at the end, with what stopped the sending, if anything.
void EnviarPendientesLista(TDataSet& alertas, TBaseDatos& empresa, EmisorAlertas& emisor);
