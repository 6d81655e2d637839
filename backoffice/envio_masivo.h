#pragma once
// Messages to many customers at once: the news to every customer with a mobile, and the alert
// to the customers with garments still to collect. Each mobile gets the message once, however
// many customers or tickets carry it; a message the gateway refuses does not stop the others; a
// gateway that stops answering stops the sending, and sending the same text again later reaches
// only those it had not reached (TDiarioEnvio). The user is told at the end how many of the
// messages went out.

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/diario_envio.h"

class TBaseDatos;
class TConsulta;

// The mobiles, each once, without the blanks around them and without the empty ones, in the
// order first met.
QStringList MovilesDistintos(const QStringList& telefonos);

class TEnvioMasivo {
  public:
    struct Resultado {
        int enviados = 0;
        int total = 0;
        QString interrupcion;  // why the sending stopped before its end; empty when it did not
    };

    // `texto` to the mobiles of `telefonos`; `fichero` keeps those it has reached until the
    // sending ends.
    TEnvioMasivo(const QStringList& telefonos, const QString& texto, const QString& fichero);

    // The mobiles the text has still to reach.
    const QStringList& Pendientes() const { return pendientes_; }
    // "Se van a enviar %d alertas. Desea continuar", with how many are still to be sent.
    bool Confirmar() const;
    // Sends the text to each of them, one by one. What it tells counts every mobile, those an
    // earlier sending of the text reached too.
    Resultado Enviar();

    // Tells the user how the sending went, under `titulo` when it went to its end.
    static void Informar(const Resultado& r, const QString& titulo);

  private:
    QString texto_;
    TDiarioEnvio diario_;
    QStringList pendientes_;
    int total_ = 0;
};

// The news of "Envio de noticias al móvil": asks how many are to be sent, sends `texto` to every
// customer's mobile and says how it went. Without a customer with a mobile it asks and says
// nothing. `fichero` is the journal of the news.
void EnviarNoticias(TBaseDatos& empresa, const QString& texto, const QString& fichero);

// The alert to the customers with a garment not yet delivered on a ticket dated between `desde`
// and `hasta`, read through `ticketSinEntregar` (the data module's query): asks how many are to
// be sent, then sends `texto` (parameter 12; said when it is empty) and says how it went.
// `fichero` is the journal of these alerts.
void EnviarAlertaMasiva(TConsulta& ticketSinEntregar, const QDate& desde, const QDate& hasta,
                        const QString& texto, const QString& fichero);
