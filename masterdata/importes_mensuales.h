#pragma once
// The monthly amounts the customer and article editors show: one amount per month of the year
// ("01" .. "12") and their total, with the tickets or lines of every year added into the same
// month. A month nothing fell in stays empty.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class TDataSet;

struct ImportesMensuales {
    std::array<std::optional<double>, 12> meses;  // January first
    std::optional<double> total;

    // The amount of a dated row into its month and into the total; a row without a date or
    // without an amount adds nothing.
    void Sumar(const QDate& fecha, std::optional<double> importe);
    // The amount of the field "01" .. "12" or "total"; empty for any other name.
    std::optional<double> Campo(const QString& nombre) const;
};

// Adds every row of an open dataset with the fields `fecha` and `total`, from its first row;
// the dataset is left on its first row.
ImportesMensuales SumarPorMes(TDataSet& filas);
