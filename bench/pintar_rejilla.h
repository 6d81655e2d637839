#pragma once
// What the counter's benchmarks share: a grid's painting, and the ratio of the large company's
// median time to the small one's.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/medidas.h"
#include "platform/db/modelo_dataset.h"

// The cells painted, so that no read is left out as unused.
inline volatile long celdasPintadas = 0;

// What a grid paints: the first rows it holds, every column, as the view asks for them.
inline void Mostrar(TModeloDataSet& m, int filas) {
    while (m.rowCount() < filas && m.canFetchMore({})) m.fetchMore({});
    const int n = std::min(filas, m.rowCount());
    for (int f = 0; f < n; ++f) {
        for (int c = 0; c < m.columnCount(); ++c)
            celdasPintadas = celdasPintadas + m.data(m.index(f, c)).isValid();
    }
}

// "ratio <name>_1M_vs_1k <value>" with both medians beside.
inline void Ratio(const std::string& nombre, const std::vector<double>& grande,
                  const std::vector<double>& pequena) {
    const double g = Mediana(grande), p = Mediana(pequena);
    std::printf(
        "ratio %s_1M_vs_1k %.3f  (%.1f us at 1,000,000 lines, %.1f us at 1,000, medians "
        "of %zu)\n",
        nombre.c_str(), g / p, g, p, grande.size());
}
