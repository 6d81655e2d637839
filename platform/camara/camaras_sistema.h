#pragma once
// The system's cameras through Qt Multimedia: the video inputs the platform lists, each
// connected through a capture session that feeds the live view and takes still frames to
// memory (no file is written).

#include "platform/camara/camaras.h"

class TCamarasSistema : public TCamaras {
  public:
    QList<DispositivoCamara> Dispositivos() override;
    std::unique_ptr<TCamara> Conectar(const QString& id, QString* error) override;
};
