#pragma once
// The page of an editor that shows the monthly amounts, "Enero" .. "Diciembre" and "Total",
// read-only through the money display. A new row has none: its boxes stay empty.

#include <QWidget>

#include <optional>

#include "masterdata/importes_mensuales.h"

class TPaginaImportes : public QWidget {
    Q_OBJECT
  public:
    // `importes` none for a new row.
    TPaginaImportes(const std::optional<ImportesMensuales>& importes, QWidget* parent = nullptr);
};
