#pragma once
// The device behind each ticket-printer port of this station. The company row names the port
// ("pnLPT2", "pnCOM1"); only these eight names are ports, and the path always comes from here,
// never from the name's text. A parallel entry may also be "socket://host:port" for a network
// printer.

#include <QString>

#include <array>
#include <optional>

struct PuertoTicket {
    bool paralelo = true;
    QString nombre;  // "LPT2", "COM1"
    QString ruta;    // "/dev/lp1", "/dev/ttyS0"
};

struct PuertosEstacion {
    std::array<QString, 4> lpt{"/dev/lp0", "/dev/lp1", "/dev/lp2", "/dev/lp3"};
    std::array<QString, 4> com{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

    // The port of a `tipoimp` value; none for anything but the eight names.
    std::optional<PuertoTicket> Puerto(const QString& tipoimp) const;
};
