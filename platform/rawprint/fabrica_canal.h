#pragma once
// The channels of the real system: CUPS queues, device files, network printers, serial ports.

#include "platform/rawprint/canal_raw.h"

std::unique_ptr<CanalRaw> CrearCanalSistema(TipoCanal tipo, const QString& destino);
