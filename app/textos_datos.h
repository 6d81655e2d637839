#pragma once
// The translation context of the data module's messages: TextosDatos::tr("...") is looked up
// in the dictionary under "TextosDatos", whichever file shows the message.

#include <QCoreApplication>

class TextosDatos {
    Q_DECLARE_TR_FUNCTIONS(TextosDatos)
};
