#include "counter/gui/registro_mostrador.h"

#include "app/claves_ventanas.h"
#include "app/datos.h"
#include "app/gui/catalogo_ventanas.h"
#include "counter/cableado_mostrador.h"
#include "counter/gui/form_apertura_arqueo.h"
#include "counter/gui/form_capturar_imagen.h"
#include "counter/gui/form_cargas.h"
#include "counter/gui/form_cierre_arqueo.h"
#include "counter/gui/form_facturar.h"
#include "counter/gui/form_imagen.h"
#include "counter/gui/form_repetir.h"
#include "counter/gui/form_tactil.h"
#include "counter/gui/form_tactil_entregar.h"
#include "counter/gui/grid_tickets.h"
#include "counter/gui/hist_cierres.h"
#include "counter/gui/list_caja.h"
#include "counter/gui/tactil_buscar.h"
#include "counter/gui/ventanas_tactil.h"
#include "counter/reglas_arqueo.h"
#include "masterdata/gui/mant_clientes.h"
#include "platform/db/intentar.h"

namespace {

template <typename Ventana>
void Registrar(TCatalogoVentanas& catalogo, const char* clave) {
    catalogo.RegistrarOrden(QString::fromLatin1(clave), [](QWidget* dueno) {
        if (!Datos) return false;
        Ventana ventana(*Datos, dueno);
        return ventana.exec() == QDialog::Accepted;
    });
}

void RegistrarArqueos(TCatalogoVentanas& catalogo) {
    // A new session row, numbered and dated, that the window stores or gives up.
    catalogo.RegistrarOrden(QStringLiteral("TFormAperturaArqueo"), [](QWidget* dueno) {
        if (!Datos || !IntentarEnDataSet([] { Datos->tbArqueo->Append(); })) return false;
        TFormAperturaArqueo ventana(*Datos, dueno);
        return ventana.exec() == QDialog::Accepted;
    });
    // On the open session the sessions table stands on, its closing date and time set.
    catalogo.RegistrarOrden(QStringLiteral("TFormCierreArqueo"), [](QWidget* dueno) {
        if (!Datos || !IntentarEnDataSet([] { ReglasArqueo(*Datos).EmpezarCierre(); }))
            return false;
        TFormCierreArqueo ventana(*Datos, dueno);
        return ventana.exec() == QDialog::Accepted;
    });
    catalogo.RegistrarOrden(QStringLiteral("THistCierres"), [](QWidget* dueno) {
        if (!Datos) return false;
        THistCierres ventana(*Datos, dueno);
        return ventana.exec() == QDialog::Accepted;
    });
    catalogo.RegistrarOrden(QString::fromLatin1(Ventanas::TListCaja), [](QWidget* dueno) {
        if (!Datos) return false;
        TListCaja ventana(dueno);
        return ventana.exec() == QDialog::Accepted;
    });
}

}  // namespace

void RegistrarMostrador(TCatalogoVentanas& catalogo) {
    // The ticket window opens the other parts' windows through this catalogue, which lives as
    // long as the main window that runs the order.
    catalogo.RegistrarOrden(QString::fromLatin1(Ventanas::TGridTickets),
                            [&catalogo](QWidget* dueno) {
                                if (!Datos) return false;
                                TGridTickets ventana(*Datos, dueno, &catalogo);
                                return ventana.exec() == QDialog::Accepted;
                            });
    // The menu shows the invoice window empty.
    Registrar<TFormFacturar>(catalogo, Ventanas::TFormFacturar);
    Registrar<TFormRepetir>(catalogo, Ventanas::TFormRepetir);
    RegistrarArqueos(catalogo);
    // The customer editor stands below the counter: it is lent the capture window and the
    // viewer.
    TMantClientes::InstalarVentanasImagen({CapturarImagenCliente, TFormImagen::Ver});
    // The touch sale and delivery, opened from the touch search, its ticket view and the
    // ticket window.
    InstalarVentanasTactil(
        {[](TDatos& datos, qint64& vendedor, QWidget* dueno) -> std::optional<VentaTactil> {
             TFormTactil venta(datos, dueno);
             venta.SetVendedorInicial(vendedor);
             const bool finalizada = venta.exec() == QDialog::Accepted;
             vendedor = venta.VendedorInicial();
             if (!finalizada) return std::nullopt;
             return venta.Venta();
         },
         [](TDatos& datos, QWidget* dueno) {
             TFormTactilEntregar entregar(datos, dueno);
             entregar.exec();
         }});
    catalogo.RegistrarHija(QString::fromLatin1(Ventanas::TTactilBuscar), [&catalogo]() -> QWidget* {
        if (!Datos) return nullptr;
        return new TTactilBuscar(*Datos, &catalogo);
    });
    catalogo.RegistrarOrden(QString::fromLatin1(Ventanas::TFormCargas), [](QWidget* dueno) {
        if (!Datos) return false;
        TFormCargas ventana(*Datos->Alias, dueno);
        return ventana.exec() == QDialog::Accepted;
    });
}
