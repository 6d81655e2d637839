#pragma once
// A printer seen as a device file (/dev/lp0, /dev/usb/lp0). The file is opened non-blocking so
// that a printer that is off or out of paper ends in a time-out rather than a blocked write.

#include "platform/rawprint/canal_raw.h"

class CanalDispositivo final : public CanalRaw {
  public:
    explicit CanalDispositivo(QString ruta, int esperaMs = kEsperaRawMs);
    ~CanalDispositivo() override;

    bool Abrir(const QString& titulo) override;
    using CanalRaw::Escribir;
    bool Escribir(const char* datos, qint64 n) override;
    bool Cerrar() override;

  private:
    QString ruta_;
    int esperaMs_;
    int fd_ = -1;
};
