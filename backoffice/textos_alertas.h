#pragma once
// The texts of the alert and news windows, looked up in the dictionary under "TextosAlertas".

#include <QCoreApplication>

class TextosAlertas {
    Q_DECLARE_TR_FUNCTIONS(TextosAlertas)
};
