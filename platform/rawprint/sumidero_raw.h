#pragma once
// A stand-in for the printers, for tests: every channel it makes keeps the bytes of its
// document here, and it can be told to fail at open, in the middle, on a time-out or at close.

#include <QList>

#include "platform/rawprint/canal_raw.h"

class SumideroRaw {
  public:
    enum class Fallo { Ninguno, AlAbrir, AlEscribir, Espera, AlCerrar };

    struct Documento {
        TipoCanal tipo = TipoCanal::Cola;
        QString destino;
        QString titulo;
        QByteArray bytes;
        int escrituras = 0;  // write calls
        bool cerrado = false;
    };

    // From now on channels fail this way; AlEscribir and Espera take `trasBytes` bytes first.
    void FallarEn(Fallo f, qint64 trasBytes = 0) {
        fallo_ = f;
        trasBytes_ = trasBytes;
    }

    // Channels made by this factory write here; the sink must outlive them.
    FabricaCanal Fabrica();

    const QList<Documento>& Documentos() const { return documentos_; }
    // How many channels were asked for, and how many are still open.
    int Pedidos() const { return pedidos_; }
    int Abiertos() const { return abiertos_; }

    // Called before every write, to look at the program while bytes go out.
    std::function<void()> alEscribir;

  private:
    friend class CanalGrabador;

    QList<Documento> documentos_;
    Fallo fallo_ = Fallo::Ninguno;
    qint64 trasBytes_ = 0;
    int pedidos_ = 0;
    int abiertos_ = 0;
};
