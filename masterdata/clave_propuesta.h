#pragma once
// The key proposed for a new row of a code table with a numeric key.

#include <QString>

class TTabla;

// One above the highest value of `campo` in the whole table, whatever order, range or filter
// the dataset shows; 1 for an empty table. Throws EErrorBD when the table cannot be read.
qint64 ProponerClave(TTabla& tabla, const QString& campo);
