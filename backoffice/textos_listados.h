#pragma once
// The texts of the listings and their dialogs, looked up in the dictionary under
// "TextosListados".

#include <QCoreApplication>

class TextosListados {
    Q_DECLARE_TR_FUNCTIONS(TextosListados)
};
