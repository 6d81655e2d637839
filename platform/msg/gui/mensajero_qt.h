#pragma once
// Real message boxes, always plain text: a customer's name is never read as markup.

#include "platform/msg/mensajes.h"

class QWidget;

class MensajeroQt final : public Mensajero {
public:
    Boton Mostrar(const Mensaje& m) override;
};
