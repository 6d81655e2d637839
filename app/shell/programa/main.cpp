// The program block: options, the data root, the message boxes, the data module, the login,
// then the main window. The data module is made before the first window and destroyed after
// the last.
#include <QCommandLineParser>

#include "app/comprobacion_bases.h"
#include "app/datos.h"
#include "app/eapli_err.h"
#include "app/emisor_alertas_datos.h"
#include "app/gui/aplicacion.h"
#include "app/gui/catalogo_ventanas.h"
#include "app/shell/cableado_programa.h"
#include "app/shell/gui/informes_ventana.h"
#include "app/shell/gui/main.h"
#include "app/shell/gui/registro_ventanas.h"
#include "app/shell/servicios_main_datos.h"
#include "backoffice/reports.h"
#include "conveyor/gui/arranque_percha.h"
#include "counter/gui/show_print.h"
#include "counter/impresora_datos.h"
#include "masterdata/gui/registro.h"
#include "platform/msg/gui/mensajero_qt.h"
#include "platform/msg/mensajes.h"
#include "platform/paths/rutas.h"

namespace {

// Every part's handlers on the module; false, with the user told, when two parts claim one event.
bool Cablear(TDatos& modulo) {
    try {
        CablearPrograma(modulo);
        return true;
    } catch (const EApliErr& e) {
        MostrarError(e.Mensaje());
        return false;
    }
}

// The login window, gone before the main window is made; true when a user entered and the
// company opened.
bool Entrar() {
    TRegistro registro;
    return registro.exec() == QDialog::Accepted;
}

// The main window over the data module, until it closes.
int EjecutarPrincipal(QApplication& app, TDatos& modulo) {
    // The ticket printer's control codes for the open company's port.
    PrepararImpresoraTicket();
    // Each part of the program registers its windows here; the rest open a stand-in.
    TCatalogoVentanas catalogo;
    RegistrarVentanas(catalogo);
    EmisorAlertasDatos emisor;
    ServiciosMainDatos servicios(modulo, &emisor);
    TMain ventana(servicios, catalogo);
    // The conveyor when this station uses it; it stops and its card closes after the window.
    ArrancarPercha(&ventana);
    TInformesVentana informes(ventana);
    TShowPrint avisoImpresion;
    EstablecerAvisoTicket(&avisoImpresion);
    ventana.showMaximized();
    const int r = app.exec();
    LiberarPercha();
    EstablecerAvisoTicket(nullptr);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // The databases' check needs no window, nor a display.
    if (PideComprobacion(argc, argv)) return ComprobarDesdeLineaOrdenes(argc, argv);
    TAplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VeltLav"));
    QApplication::setApplicationVersion(QStringLiteral("7.1.0"));

    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Programa de mostrador de la tintorería"));
    opciones.addHelpOption();
    opciones.addVersionOption();
    QCommandLineOption datos(
        QStringLiteral("data"),
        QStringLiteral("Carpeta de datos (por defecto $XDG_DATA_HOME/veltlav)."),
        QStringLiteral("DIR"));
    opciones.addOption(datos);
    opciones.addOption(QCommandLineOption(
        QStringLiteral("comprobar"),
        QStringLiteral("Comprueba las bases de datos de la carpeta de datos y termina.")));
    opciones.process(app);

    Rutas::Iniciar(opciones.value(datos));
    Rutas::ProtegerFicherosNuevos();
    MensajeroQt mensajero;
    EstablecerMensajero(&mensajero);

    int r = 1;
    {
        TDatos modulo;
        Datos = &modulo;
        TReports reports;
        Reports = &reports;
        // Cancelling the login ends the program at once, with nothing else made.
        if (Cablear(modulo) && modulo.DataModuleCreate())
            r = Entrar() ? EjecutarPrincipal(app, modulo) : 0;
        Reports = nullptr;
        Datos = nullptr;
    }
    EstablecerMensajero(nullptr);
    return r;
}
