#pragma once
// One row as a dataset holds it: the stored fields in field order, the row's identity (what a
// bookmark keeps) and the values of its calculated and lookup fields, worked out when first
// needed.

#include <QVariant>
#include <QVector>

struct Fila {
    QVector<QVariant> valores;
    QVariantList id;
    QVector<QVariant> extra;
    bool extraListo = false;
};

// A bookmark: the identity of a row (the primary key; the row id where the table has none).
using TBookmark = QVariantList;
