#pragma once
// The control of the shop's motorised conveyors through the digital-I/O card: it brings a hanger
// to the counter the shorter way, counting the hanger marks as they pass, homes every conveyor
// on its zero sensor, and keeps each conveyor's current hanger in Percha.DB.
//
// While the motor runs, a thread of its own reads the port without pause, counts and stops the
// motor at the target, so that no mark is lost however busy the windows are; the caller waits
// in a local event loop meanwhile, so the windows repaint, Esc reaches the conveyor window
// (Cancelar) and the data module's timer keeps ticking. Everything else runs on the caller's
// thread, which must be the user-interface thread.
//
// Every wait is bounded: a move or a homing run that gets no sensor change for a while, or goes
// round the whole loop without arriving, stops the motor and tells the user. Any read or write
// failure stops the motor first and is told once. A request that comes while the conveyor
// moves is refused.

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

#include "app/servicio_percha.h"
#include "conveyor/almacen_percheros.h"
#include "conveyor/contador_percha.h"
#include "conveyor/perchero.h"
#include "platform/dio/reloj_dio.h"
#include "platform/dio/tarjeta_dio.h"

class TControlPercha : public QObject {
    Q_OBJECT
  public:
    TControlPercha(std::unique_ptr<TarjetaDio> tarjeta, std::shared_ptr<RelojDio> reloj,
                   std::unique_ptr<AlmacenPercheros> almacen, QObject* parent = nullptr);
    // Stops the motor and closes the card. Never while a move runs.
    ~TControlPercha() override;

    // Opens the first device of the card, loads the first conveyor and stops its motor. Any
    // failure closes the card again and throws EApliErr with the message for the user.
    void AbrirTarjeta();
    // Brings hanger `n` to the counter on the conveyor whose range holds it.
    RespuestaPercha IrAPercha(int n);
    // Homes every conveyor in table order: afterwards each stands at its first hanger, stored.
    // A conveyor whose zero is not found keeps its stored position. `activar`: the conveyor
    // window takes the focus. False when refused, cancelled or anything failed.
    bool BuscarCeroPercheros(bool activar = true);
    // Esc: the running move or homing stops at once. Safe from any thread.
    void Cancelar();

    bool Ocupado() const { return ocupado_; }
    bool Abierta() const { return tarjeta_->Abierta(); }
    // The stored hanger of the loaded conveyor's row, read again; 0 when there is none.
    int PerchaGuardada();

    const Perchero& Cargado() const { return cargado_; }
    int PerchaAct() const { return vista_.percha; }
    int PerchaDestino() const { return destino_; }
    bool MarchaAdelante() const { return vista_.marcha == kAdelante; }
    bool MarchaAtras() const { return vista_.marcha == kAtras; }
    bool SaltoPendiente() const { return vista_.salto; }
    quint8 Salidas() const { return vista_.salidas; }
    quint8 Entradas() const { return vista_.entradas; }

  signals:
    // The window shows the move to `destino`; `activar`: it takes the focus.
    void MovimientoIniciado(int destino, bool activar);
    void MovimientoTerminado();
    void PerchaCambiada(int percha);
    void SaltoCambiado(bool visible);
    void MarchaCambiada(bool adelante, bool atras);
    void SalidasCambiadas(quint8 valor);
    void EntradasCambiadas(quint8 valor);

  private:
    enum Marcha : int { kParado = 0, kAdelante = 1, kAtras = 2 };
    enum class Final { Llegada, Cancelado, FalloLectura, FalloEscritura, SinPulsos, SinLlegar };
    // What the window shows, as the polling thread leaves it.
    struct Vista {
        int percha = 0;
        bool salto = false;
        int marcha = kParado;
        quint8 salidas = 0;
        quint8 entradas = 0;
    };
    struct Tramo {
        bool atras = false;
        bool buscarCero = false;
        int destino = 0;
        quint8 patron = 0;
    };
    struct FinTramo {
        Final final = Final::Llegada;
        QString error;
        QString errorParada;  // the stop itself failed
        ContadorPercha contador;
    };

    void CargarPerchero(const Perchero& p);
    // The rows again; the loaded conveyor is loaded afresh when its row was edited.
    bool ReleerPercheros();
    bool ComprobarPerchero();
    Final Avanzar(bool compensar);
    Final Retroceder(bool compensar);
    Final Mover(bool atras, bool compensar);
    Final IrACero(bool atras);
    void EsperarInversion(bool atras);
    // Runs one stretch of the motor on the polling thread and waits for it here.
    FinTramo EjecutarTramo(const Tramo& t);
    FinTramo Sondear(const Tramo& t, ContadorPercha c);
    // Writes 0 to the outputs, trying again a few times; false, with the driver's words, when
    // it never worked.
    bool EscribirParada(QString* error);
    // Every output off and the current hanger stored, outside a move; false, with the driver's
    // words, when the outputs refused it. `avisar`: a failure to store is told.
    bool PararMotor(QString* error, bool avisar);
    void TerminarTramo(const FinTramo& fin, bool atras);
    // The one message of a stretch that went wrong; `cero`: a homing run.
    void AvisarFallo(const FinTramo& fin, bool cero);
    void GuardarPosicion(bool avisar);
    quint8 Patron(bool atras) const;
    int Presupuesto() const;

    // The polling thread publishes; the window's side hears of it once per burst.
    void Publicar();
    void Avisar();

    std::unique_ptr<TarjetaDio> tarjeta_;
    std::shared_ptr<RelojDio> reloj_;
    std::unique_ptr<AlmacenPercheros> almacen_;

    QVector<Perchero> percheros_;
    Perchero cargado_;  // the loaded row as it is stored
    ContadorPercha contador_;
    int destino_ = 0;
    bool ocupado_ = false;
    std::atomic<bool> cancelar_{false};
    // The bounds of the waits: milliseconds without any sensor change, and the pause before
    // the motor runs the other way.
    static constexpr double kSinCambio = 5000;
    static constexpr double kInversion = 2000;
    // The last stop and the way the motor ran before it.
    double ultimaParada_ = 0;
    int ultimaMarcha_ = kParado;

    std::atomic<int> percha_{0};
    std::atomic<bool> salto_{false};
    std::atomic<int> marcha_{kParado};
    std::atomic<int> salidas_{0};
    std::atomic<int> entradas_{0};
    std::atomic<bool> avisoPendiente_{false};
    Vista vista_;
};
