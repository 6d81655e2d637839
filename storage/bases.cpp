#include "storage/bases.h"

#include "platform/paths/rutas.h"

namespace {
constexpr const char* kFicheroEmpresa = "Nadrel.sqlite";
constexpr const char* kFicheroGeneral = "NadreDatos.sqlite";
constexpr const char* kEsquemaGeneral = "datos";
}  // namespace

QString FicheroBaseEmpresa(int empresa) {
    return Rutas::Unir(Rutas::CarpetaEmpresa(empresa), kFicheroEmpresa);
}

QString FicheroBaseGeneral() { return Rutas::Unir(Rutas::CarpetaDatos(), kFicheroGeneral); }

QString EsquemaEmpresa(int empresa) { return Rutas::NombreCarpetaEmpresa(empresa).toLower(); }

QString EsquemaGeneral() { return kEsquemaGeneral; }
