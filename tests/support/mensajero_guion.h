#pragma once
// A scripted stand-in for the message boxes: records every box shown and answers each one from
// a queue of answers the test gives; with the queue empty it answers with the box's default.

#include <QList>

#include <deque>

#include "platform/msg/mensajes.h"

class MensajeroGuion final : public Mensajero {
public:
    MensajeroGuion();
    ~MensajeroGuion() override;

    Boton Mostrar(const Mensaje& m) override;

    // The next boxes get these answers, in order.
    void Responder(Boton b) { respuestas_.push_back(b); }
    void ResponderSi() { Responder(BotonSi); }
    void ResponderNo() { Responder(BotonNo); }

    const QList<Mensaje>& Mostrados() const { return mostrados_; }
    QStringList Textos() const;
    QString UltimoTexto() const { return mostrados_.isEmpty() ? QString() : mostrados_.last().texto; }
    // True when some box shown so far contains this text.
    bool Dijo(const QString& parte) const;
    int Cuantos() const { return mostrados_.size(); }
    void Limpiar() { mostrados_.clear(); }
    size_t RespuestasPendientes() const { return respuestas_.size(); }

private:
    QList<Mensaje> mostrados_;
    std::deque<Boton> respuestas_;
    Mensajero* anterior_;
};
