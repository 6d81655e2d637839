#pragma once
// The cameras of the station. The program uses the system's (Qt Multimedia); a test installs
// its own, which gives the frames it wants.

#include <QList>
#include <QString>

#include <memory>

#include "platform/camara/camara.h"

class TCamaras {
  public:
    virtual ~TCamaras() = default;

    // The cameras connected now, the system's default first.
    virtual QList<DispositivoCamara> Dispositivos() = 0;
    // Connects that camera and starts its live view; nullptr, with the reason in *error
    // (Spanish), when it cannot.
    virtual std::unique_ptr<TCamara> Conectar(const QString& id, QString* error) = 0;
};

// The cameras in use: the installed ones, else the system's.
TCamaras& Camaras();
// Installs `camaras` (not owned); nullptr goes back to the system's.
void InstalarCamaras(TCamaras* camaras);
