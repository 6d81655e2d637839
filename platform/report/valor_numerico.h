#pragma once
// Whether a value is a number of any width (integers and floating point alike): sums, number
// formats, spreadsheet cells and right-aligned columns take it as one.

#include <QVariant>

inline bool EsValorNumerico(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}
