#pragma once
// The texts of the customer, garment and payment lists, looked up in the dictionary under
// "TextosListas".

#include <QCoreApplication>

class TextosListas {
    Q_DECLARE_TR_FUNCTIONS(TextosListas)
};
