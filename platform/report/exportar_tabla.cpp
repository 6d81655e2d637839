#include "platform/report/exportar_tabla.h"

#include <QMap>

#include <algorithm>

TablaInforme TablaDeInforme(const InformeGenerado& informe) {
    TablaInforme t;
    QList<QList<const PiezaGenerada*>> piezasPorFila;
    QMap<int, int> columnaDeX;  // start in tenths of a millimetre -> column
    bool columnas = false;
    for (const PaginaGenerada& p : informe.paginas) {
        for (const BandaGenerada& b : p.bandas) {
            if (b.tipo == TipoBanda::CabeceraPagina || b.tipo == TipoBanda::PiePagina) continue;
            if (b.tipo == TipoBanda::CabeceraColumnas) {
                if (columnas) continue;
                columnas = true;
            }
            QList<const PiezaGenerada*> piezas;
            for (const PiezaGenerada& pz : b.piezas) {
                if (pz.tipo != TipoElemento::Texto) continue;
                piezas.append(&pz);
                columnaDeX.insert(qRound(pz.caja.x() * 10), 0);
            }
            if (piezas.isEmpty()) continue;
            std::stable_sort(piezas.begin(), piezas.end(),
                             [](auto a, auto b) { return a->caja.x() < b->caja.x(); });
            t.filas.append(FilaTabla{b.tipo, {}});
            piezasPorFila.append(piezas);
        }
    }
    for (auto it = columnaDeX.begin(); it != columnaDeX.end(); ++it) it.value() = t.columnas++;
    for (int i = 0; i < t.filas.size(); ++i) {
        for (const PiezaGenerada* pz : piezasPorFila[i]) {
            t.filas[i].celdas.append(CeldaTabla{
                pz->texto, pz->valor, columnaDeX.value(qRound(pz->caja.x() * 10)), pz->negrita});
        }
    }
    return t;
}
