#pragma once
// The main window's messages, in the dictionary context "TMain" whichever file shows them.

#include <QCoreApplication>
#include <QString>

#include "app/textos_comunes.h"

class TextosMain {
    Q_DECLARE_TR_FUNCTIONS(TMain)
};

QString TextoSinArqueoCierre();
QString TextoFinDelDia();
QString TextoSalirParaCambios();
QString TextoSinClaveCentral();
QString TextoSinVideoTutorial();
QString TextoVideoNoWeb(const QString& direccion);
QString TextoSinManual(const QString& fichero);
QString TextoNoSeAbre(const QString& que);
QString TextoErroresAlertas();  // some pending alert could not be sent at close
QString TextoErrorTicketsFinales(const QString& causa);
QString TextoBaseDanada(const QString& problemas);  // the engine's check found damage
