#pragma once
// The touch sale and the touch delivery windows, lent by their own part to the touch search
// window, the touch ticket view and the ticket window, which open them through here. Until they
// are lent, each command shows the "not available yet" notice.

#include <functional>
#include <optional>

#include "counter/venta_tactil.h"

class QWidget;
class TDatos;

struct VentanasTactil {
    // Shows the sale window modally with the seller `vendedor` selected (0: the first one);
    // afterwards `vendedor` is the seller the sale ended with. The sale when it ended with
    // "Finalizar"; none when it was given up.
    std::function<std::optional<VentaTactil>(TDatos& datos, qint64& vendedor, QWidget* dueno)>
        venta;
    // Shows the touch delivery of the ticket the data module's tickets table stands on, modally.
    std::function<void(TDatos& datos, QWidget* dueno)> entrega;
};

void InstalarVentanasTactil(const VentanasTactil& ventanas);

std::optional<VentaTactil> EjecutarVentaTactil(TDatos& datos, qint64& vendedor, QWidget* dueno);
void EjecutarEntregaTactil(TDatos& datos, QWidget* dueno);
