#pragma once
// Sending order files to the external conveyor system, which watches its exchange folder for
// "AUTOMAT.IN" and deletes the file once it has read it. The link is on when parameter 35
// "Battista" is "S" and parameter 36 names the folder.
//
// A file is written whole under a name of this station's own in the exchange folder, forced to
// disk, and then renamed to "AUTOMAT.IN", which never replaces a file the external system has
// not read yet: the send first waits for the previous one to go, asking the user from time to
// time whether to go on waiting. More garments than a file holds go in several files, each
// waiting for the one before. Every failure is told to the user.

#include <QString>
#include <QVector>

#include "counter/fichero_automat.h"

class TBaseDatos;

enum class EnvioAutomat {
    Enviado,
    SinEnlace,   // the link is off: nothing was done
    SinPrendas,  // nothing to send: nothing was written
    Abandonado,  // the user gave up waiting for the previous file (files before were sent)
    Fallido,     // the user was told why
};

// The exchange folder of the company's link; empty when the link is off.
QString CarpetaAutomat(TBaseDatos& empresa);

// How long one round of waiting for the previous file lasts before the question.
inline constexpr int kMsEsperaAutomat = 10000;

// Sends the garments with that order code through the company's link.
EnvioAutomat EnviarAutomat(TBaseDatos& empresa, const QVector<PrendaAutomat>& prendas, char orden,
                           int msEspera = kMsEsperaAutomat);
// The same into a given exchange folder.
EnvioAutomat EnviarAutomatA(const QString& carpeta, const QVector<PrendaAutomat>& prendas,
                            char orden, int msEspera = kMsEsperaAutomat);

// The name the order file takes in the exchange folder, and the one this station writes first.
inline constexpr char kFicheroAutomat[] = "AUTOMAT.IN";
QString NombreTemporalAutomat();
// One file written and put in place as "AUTOMAT.IN", not waiting: when a file of that name is
// there by then it stays, and this one is not left behind. Throws EApliErr with the reason.
void DejarFicheroAutomat(const QString& carpeta, const QByteArray& contenido);
