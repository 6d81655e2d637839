#pragma once
// The alert sender's tests: a data module with the gateway's user and password set, a gateway of
// the test's own on loopback, and alerts written and read back.

#include <gtest/gtest.h>

#include <optional>

#include "app/ajustes_instalacion.h"
#include "app/datos.h"
#include "app/eapli_err.h"
#include "app/envio_mensajes.h"
#include "app/numeros_parametros.h"
#include "platform/ini/fichero_ini.h"
#include "platform/xmlrpc/conectividad.h"
#include "tests/support/entorno_datos.h"
#include "tests/support/pasarela_prueba.h"

namespace {

const QString kClave = QString::fromUtf8("sécreto");
// The gateway stand-in refuses this number.
const char* kMovilRechazado = "600000001";
const QString kRechazo =
    QString::fromUtf8("Saldo agotado:\nrecargue la cuenta en la web\tdel proveedor, por favor");

struct Marcas {
    QString estado, resultado, motivo;
    bool operator==(const Marcas&) const = default;
};

void PrintTo(const Marcas& f, std::ostream* os) {
    *os << '{' << f.estado.toStdString() << ", " << f.resultado.toStdString() << ", "
        << f.motivo.toStdString() << '}';
}

}  // namespace

// Over either data fixture: EntornoDatos, or EntornoDatosMotor for a suite on both engines.
template <class Entorno>
class MensajesPrueba : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        Datos->GrabarConfig(kUsuarioServidorAlertas, "1234", 0);
        Datos->GrabarConfig(kClaveServidorAlertas, kClave, 0);
        FijarConectividad(Conectividad::Conectado);
    }
    void TearDown() override {
        FijarConectividad(std::nullopt);
        pasarela_.reset();
        Entorno::TearDown();
    }

    // A gateway of its own for the test, named in the installation's settings.
    PasarelaPrueba& Pasarela(const QStringList& opciones = {}) {
        pasarela_ = std::make_unique<PasarelaPrueba>(
            opciones +
            QStringList{"--fallo", QString::fromLatin1(kMovilRechazado) + "=" + kRechazo});
        EXPECT_TRUE(pasarela_->Arrancada()) << pasarela_->Error().toStdString();
        Apuntar(pasarela_->Direccion().toString());
        return *pasarela_;
    }
    void Apuntar(const QString& direccion) {
        TFicheroIni(AjustesInstalacion::Fichero())
            .EscribirTexto(QString::fromUtf8("Instalación"), "Servidor Alertas", direccion);
    }

    void Alerta(int ticket, const QString& movil, const Marcas& antes = {"P", "", ""}) {
        TTabla& t = *Datos->tbAlertas;
        t.Append();
        t.FieldByName("Ticket").SetAsInteger(ticket);
        t.FieldByName("Nombre").SetAsString("Ana");
        t.FieldByName("Movil").SetAsString(movil);
        t.FieldByName("Mensaje").SetAsString(QString::fromUtf8("Sus prendas están listas, señora"));
        t.FieldByName("Estado").SetAsString(antes.estado);
        t.FieldByName("Resultado").SetAsString(antes.resultado);
        t.FieldByName("Motivo").SetAsString(antes.motivo);
        t.Post();
    }
    Marcas Leer(int ticket) {
        const QString sql = QString("SELECT %2 FROM Alertas WHERE Ticket = %1").arg(ticket);
        return {this->Valor(sql.arg("Estado")).toString(),
                this->Valor(sql.arg("Resultado")).toString(),
                this->Valor(sql.arg("Motivo")).toString()};
    }
    // Sends the alert of that ticket from the shared table.
    bool Enviar(int ticket, QDeadlineTimer limite = QDeadlineTimer(QDeadlineTimer::Forever)) {
        EXPECT_TRUE(Datos->tbAlertas->Locate("Ticket", {ticket}));
        return EnviarAlerta(*Datos->tbAlertas, limite);
    }

    // The message of a setting that stops the alert of that ticket; none when it was sent.
    std::optional<QString> Rehusado(int ticket) {
        try {
            Enviar(ticket);
        } catch (const EApliErr& e) {
            return e.Mensaje();
        }
        return std::nullopt;
    }

    std::unique_ptr<PasarelaPrueba> pasarela_;
};

class EnvioMensajesTest : public MensajesPrueba<EntornoDatos> {};
