#pragma once
// Code 128 symbols through libzint, as bars: rectangles scaled to a unit box (0..1 both ways),
// so that every renderer draws them at its own resolution.

#include <QList>
#include <QRectF>
#include <QString>

class CodigoBarras {
  public:
    // The bars of the symbol for `datos`; false (no bars) with a Spanish message when the text
    // cannot be encoded.
    static bool Code128(const QString& datos, QList<QRectF>* barras, QString* error);
};
