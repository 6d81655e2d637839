#pragma once
// A raw job on a CUPS queue, named by the caller. The connection to the server is bounded in
// time; an empty queue name is refused, never taken as the default printer.

#include "platform/rawprint/canal_raw.h"

typedef struct _http_s http_t;

class CanalCups final : public CanalRaw {
  public:
    explicit CanalCups(QString impresora, int esperaMs = kEsperaRawMs);
    ~CanalCups() override;

    bool Abrir(const QString& titulo) override;
    using CanalRaw::Escribir;
    bool Escribir(const char* datos, qint64 n) override;
    bool Cerrar() override;

  private:
    http_t* Conectar() const;
    bool FalloCups(const QString& que);
    void Soltar();

    QString impresora_;
    int esperaMs_;
    http_t* http_ = nullptr;
    int trabajo_ = 0;
    bool roto_ = false;
};
