#include "backoffice/envio_pendientes_lista.h"

#include <QScopeGuard>

#include "app/emisor_alertas.h"
#include "app/envio_pendientes.h"
#include "backoffice/textos_alertas.h"
#include "platform/db/dataset.h"
#include "platform/msg/mensajes.h"

void EnviarPendientesLista(TDataSet& alertas, TBaseDatos& empresa, EmisorAlertas& emisor) {
    if (!Confirmar(TextosAlertas::tr(" ¿ Confirme el envio de todas las alertas pendientes ? ")))
        return;
    EnvioAlertas r;
    {
        const TBookmark marca = alertas.IsEmpty() ? TBookmark() : alertas.GetBookmark();
        alertas.DisableControls();
        const auto volver = qScopeGuard([&] {
            // Also on the way out of an error: nothing may escape from here.
            try {
                if (!marca.isEmpty()) alertas.GotoBookmark(marca);
            } catch (const std::exception&) {
                // The row is gone; the list stays where the sending left it.
            }
            try {
                alertas.EnableControls();
            } catch (const std::exception&) {
                // The windows follow the table again all the same, and read it when they next ask.
            }
        });
        const QVariantList tickets = TicketsAlertasPendientes(empresa);
        if (tickets.isEmpty() || !emisor.ComprobarInternet()) return;
        r = EnviarAlertasDeTickets(alertas, tickets, emisor,
                                   QDeadlineTimer(QDeadlineTimer::Forever));
    }
    if (!r.HuboFallos()) return;
    QString texto = TextosAlertas::tr(" Se han producido erroes en el envio de alertas ");
    if (!r.interrupcion.isEmpty())
        texto += u'\n' + TextosAlertas::tr(" Causa : ") + r.interrupcion.trimmed();
    Informar(texto);
}
