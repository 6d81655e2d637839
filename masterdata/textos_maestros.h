#pragma once
// The dictionary context of the master-data windows: their texts are looked up under
// "TextosMaestros", whichever file shows them.

#include <QCoreApplication>
#include <QString>

class TextosMaestros {
    Q_DECLARE_TR_FUNCTIONS(TextosMaestros)

  public:
    // A text kept untranslated in a description, in the user's language.
    static QString Traducir(const QString& texto) { return tr(texto.toUtf8().constData()); }
};
