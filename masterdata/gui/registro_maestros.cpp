#include "masterdata/gui/registro_maestros.h"

#include "app/gui/catalogo_ventanas.h"

void RegistrarMaestros(TCatalogoVentanas& catalogo, const QList<DescripcionMaestro>& maestros,
                       const TGridMaestro::Borrado& borrar) {
    for (const DescripcionMaestro& d : maestros) {
        const TCatalogoVentanas* listados = &catalogo;
        catalogo.RegistrarHija(d.claseLista, [d, borrar, listados]() -> QWidget* {
            TTabla* tabla = d.tabla ? d.tabla() : nullptr;
            if (!tabla) return nullptr;
            return new TGridMaestro(d, tabla, borrar, listados);
        });
    }
}
