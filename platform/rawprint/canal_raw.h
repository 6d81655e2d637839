#pragma once
// One way to hand bytes to a printer, whatever it hangs on: a print queue, a device file, a
// network port or a serial line. Bytes go out unchanged, with their explicit length (a NUL in a
// drawer sequence is sent). Every wait is bounded: a printer that is off gives an error after a
// few seconds instead of a hung counter.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// How long a channel waits for a printer that makes no progress.
inline constexpr int kEsperaRawMs = 5000;

enum class TipoCanal {
    Cola,      // a print queue by name (a raw job)
    Paralelo,  // a parallel or USB device file, or "socket://host:port" for a network printer
    Serie,     // a serial port (9600 8N1, no flow control)
};

class CanalRaw {
  public:
    virtual ~CanalRaw() = default;

    // Opens the channel for one document; a print queue shows `titulo`, a port ignores it.
    virtual bool Abrir(const QString& titulo) = 0;
    virtual bool Escribir(const char* datos, qint64 n) = 0;
    bool Escribir(const QByteArray& b) { return Escribir(b.constData(), b.size()); }
    // Ends the document and releases the port whatever happens; false when the bytes may not
    // all have reached the printer. Closing a channel that is not open does nothing.
    virtual bool Cerrar() = 0;

    // The last failure, in words for the user.
    QString Error() const { return error_; }

  protected:
    bool Fallo(const QString& texto) {
        error_ = texto;
        return false;
    }

  private:
    QString error_;
};

// Makes the channel to a destination: tests hand in one that records the bytes.
using FabricaCanal = std::function<std::unique_ptr<CanalRaw>(TipoCanal, const QString& destino)>;
