#pragma once
// Text messages to the customers' mobiles through the shop's text-message gateway: the data
// module's connection check, the sending of an alert row and of a free message, the remaining
// balance, and the display texts of the alert table's status fields. The gateway is the XML-RPC
// end point of the installation setting "Servidor Alertas"; its user and password are the
// parameters 9 and 10 of the open company.
//
// Each request blocks until the gateway answers, it refuses, or a time limit passes. A request
// that gets no answer (no connection, no answer in time, an HTTP error) is an EErrorXmlRpc for
// the caller, and an alert row is then left as it was. A gateway address or a parameter 9 that
// cannot be used is an EApliErr naming the setting, raised before anything is sent. Both carry a
// message for the user.

#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class TCampo;
class TDataSet;

// How long a request waits for the connection to the gateway, and then for its answer.
inline constexpr std::chrono::milliseconds kEsperaConexionPasarela{10000};
inline constexpr std::chrono::milliseconds kEsperaRespuestaPasarela{30000};

// True when this machine is on a network, and also when the system cannot tell (the request
// itself then finds out); otherwise the user is told " Para enviar una alerta debe estar
// conectado a internet " and the answer is false.
bool ComprobarInternet();

// Sends the alert of the current row of `alertas` (the data module's tbAlertas) and records the
// outcome in the row. A mobile number that is not 9 digits is not sent: the row gets Resultado
// "I" and Motivo "Número Inválido", stays pending, and the table moves to its next row.
// Otherwise the row is marked sent ("E"); a fault of the gateway puts "I" and the gateway's
// reason in Motivo, an accepted message clears an earlier "I". True when the gateway accepted the
// message. `limite` bounds the request on top of the waits above.
bool EnviarAlerta(TDataSet& alertas,
                  QDeadlineTimer limite = QDeadlineTimer(QDeadlineTimer::Forever));

// Sends one free message. False when the number is not 9 digits, the text is empty or the
// gateway refused, with `resultado` saying why; on success `resultado` is left as it was.
bool EnviarMensaje(const QString& movil, const QString& texto, QString& resultado,
                   QDeadlineTimer limite = QDeadlineTimer(QDeadlineTimer::Forever));

// Asks the gateway how many messages are left and tells the user.
void SaldoMensajes();

// Display texts of Estado ("P" pending, anything else sent; its edit text is the letter) and
// Resultado ("I", "C", else none).
void tbAlertasEstadoGetText(TCampo& campo, QString& texto, bool displayText);
void tbAlertasResultadoGetText(TCampo& campo, QString& texto, bool displayText);

// A mobile number the gateway takes: exactly 9 digits.
bool EsMovilValido(const QString& movil);
// The gateway's reason as it is kept and shown: one line of plain text, at most as long as the
// alert's Motivo.
QString TextoFalloPasarela(const QString& texto);
// The gateway's end point from the setting: a host alone is "http://host/servidor.php"; an http
// or https address without a path gets "/servidor.php". None for an empty setting or one that
// names no http or https host.
std::optional<QUrl> DireccionPasarela(const QString& ajuste);
