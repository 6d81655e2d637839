#pragma once
// A ticket printer on a serial line: 9600 baud, 8 data bits, no parity, one stop bit, no
// hardware or software flow control, DTR and RTS held off.

#include <QSerialPort>

#include "platform/rawprint/canal_raw.h"

class CanalSerie final : public CanalRaw {
  public:
    explicit CanalSerie(QString ruta, int esperaMs = kEsperaRawMs);
    ~CanalSerie() override;

    bool Abrir(const QString& titulo) override;
    using CanalRaw::Escribir;
    bool Escribir(const char* datos, qint64 n) override;
    bool Cerrar() override;

  private:
    bool EsperarSalida();

    QString ruta_;
    int esperaMs_;
    std::unique_ptr<QSerialPort> puerto_;
};
