#pragma once
// The layout file: JSON, marked {"formato": "veltlav-informe", "version": 1}. JSON because Qt
// reads it strictly with nothing to resolve (no entities, no includes), it diffs well and the
// designer writes it back as it read it. Reading checks the structure: an unknown band or
// element, a bad measure or a reference of unknown form refuses the whole layout with a Spanish
// message naming it. The fields a layout names are checked later, against the sources it is
// bound to (MotorInforme::Validar).

#include <QByteArray>
#include <QString>

#include "platform/report/diseno_informe.h"

class FormatoDiseno {
  public:
    // `nombre` names the layout in messages when the file does not name itself.
    static bool Leer(const QByteArray& json, DisenoInforme* diseno, QString* error,
                     const QString& nombre = {});
    static QByteArray Escribir(const DisenoInforme& diseno);

    static bool LeerFichero(const QString& ruta, DisenoInforme* diseno, QString* error);
    // Writes the whole file or nothing: the old file stays until the new one is complete. A
    // layout that would not read back is refused and nothing is written.
    static bool GuardarFichero(const QString& ruta, const DisenoInforme& diseno, QString* error);
};
