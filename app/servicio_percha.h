#pragma once
// The motorised conveyor as the counter sees it: bring a hanger to the counter, home the
// conveyors, and whether there is a conveyor at all. The conveyor part installs its control
// here when it starts and takes it away when it ends, so that the ticket and delivery windows
// reach it without knowing how it is driven.

enum class RespuestaPercha {
    Llegada,      // the hanger stands at the counter (it may have been there already)
    SinPerchero,  // no conveyor holds that hanger
    Detenida,     // the move ended short: cancelled, a failure, or a conveyor badly set up
    Ocupada,      // the conveyor was moving: nothing was done
};

class ServicioPercha {
  public:
    virtual ~ServicioPercha() = default;

    virtual RespuestaPercha IrAPercha(int n) = 0;
    // Every conveyor to its first hanger; false when refused, cancelled or anything failed.
    virtual bool BuscarCeroPercheros() = 0;

    // The conveyor of this station (not owned), or null to take it away.
    static void Instalar(ServicioPercha* servicio);
    // Null unless the conveyor is in use: "Percha Motorizada" is set and a control installed.
    static ServicioPercha* EnUso();
};
