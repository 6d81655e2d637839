#include "app/parametros.h"

#include "app/reloj.h"

namespace {

struct Definicion {
    int cod;
    const char* desc;  // as listed; stored cut to LongitudDescripcion
    TipoParametro tipo;
    double numerico;
    const char* literal;
};

constexpr auto T = TipoParametro::Texto;
constexpr auto N = TipoParametro::Numero;

// Parameter 15's default is today's date, filled in by CatalogoParametros.
constexpr Definicion kDefiniciones[] = {
    {1, "1ª Linea final ticket A-40", T, 0, ""},
    {2, "2ª Linea final ticket A-40", T, 0, ""},
    {3, "Buscar huecos clientes S/N", T, 0, ""},
    {4, "Imprimir ticket windows S/N", T, 0, "S"},
    {5, "Bloquear fecha en tickets S/N", T, 0, "S"},
    {7, "Equivalencia en Euros", N, 166.386, ""},
    {8, "Tipo envio de alertas", N, 0, ""},
    {9, "Usuario (servidor alertas)", T, 0, ""},
    {10, "Contraseña (servidor alertas)", T, 0, ""},
    {11, "Concepto en las alertas", T, 0, ""},
    {12, "Concepto masivo en las alertas", T, 0, ""},
    {13, "Listar resguardos despues impresión ticket (S/N)", T, 0, "S"},
    {14, "Prendas máximas a entrega", N, 0, ""},
    {15, "Fecha Entrega (dd/mm/aaaa)", T, 0, ""},
    {16, "Contador nº prendas", N, 0, ""},
    {17, "Promoción (S/N)", T, 0, "N"},
    {18, "Regalo de n prendas", N, 0, ""},
    {19, "Por cada n prendas", N, 0, ""},
    {20, "Imprimir en el ticket la promoción", T, 0, ""},
    {21, "Fecha limite promoción", T, 0, ""},
    {22, "Imprimir cod bar en ticket S/N", T, 0, "N"},
    {23, "No abrir el cajón", T, 0, "N"},
    {24, "No imprimir el ticket", T, 0, "N"},
    {25, "Agrupar Resguardo/Serie para todos los vendedores", T, 0, "S"},
    {26, "Serie", T, 0, "A"},
    {27, "Número de Resguardo", N, 0, ""},
    {28, "Contador de Cierres", N, 0, ""},
    {29, "Importe cierres", N, 0, ""},
    {30, "Buscar duplicados en el fichero de caja", T, 0, "S"},
    {31, "Nº Copias Nuevo Ticket", N, 2, ""},
    {32, "Carpeta Informes", T, 0, ""},
    {33, "Número de días en almacen las prendas", N, 90, ""},
    {34, "Código apertura cajón", T, 0, "27,112,0,27,112,0"},
    {35, "Battista", T, 0, "N"},
    {36, "Carpeta Datos Battista", T, 0, ""},
    {37, "Mismo producto no cambiar resguardo", T, 0, "N"},
    {38, "Contador Tickets Finales", N, 0, ""},
    {39, "No Imprimir justificante entregas", T, 0, "N"},
};

constexpr int kFechaEntrega = 15;

}  // namespace

QList<Parametro> CatalogoParametros(const QDate& hoy) {
    QList<Parametro> lista;
    for (const Definicion& d : kDefiniciones) {
        Parametro p;
        p.Cod = d.cod;
        p.Desc = QString::fromUtf8(d.desc).left(LongitudDescripcion);
        p.Tipo = d.tipo;
        p.Numerico = d.numerico;
        p.Literal = d.cod == kFechaEntrega ? hoy.toString(QStringLiteral("dd/MM/yyyy"))
                                           : QString::fromUtf8(d.literal);
        lista.append(p);
    }
    return lista;
}

QList<Parametro> ParametrosQueFaltan(const QSet<int>& existentes, const QDate& hoy) {
    QList<Parametro> faltan;
    for (const Parametro& p : CatalogoParametros(hoy)) {
        if (!existentes.contains(p.Cod)) faltan.append(p);
    }
    return faltan;
}

void AnadirParametrosQueFaltan(AlmacenParametros& almacen) {
    // A row another station added meanwhile is refused by Anadir and kept as it is.
    for (const Parametro& p : ParametrosQueFaltan(almacen.Codigos(), Reloj::Hoy())) {
        almacen.Anadir(p);
    }
}

double LeerConfigNumero(AlmacenParametros& almacen, int cod) {
    const auto p = almacen.Leer(cod);
    return p ? p->Numerico : 0.0;
}

QString LeerConfigLiteral(AlmacenParametros& almacen, int cod) {
    const auto p = almacen.Leer(cod);
    return p ? p->Literal : QString();
}

bool GrabarConfig(AlmacenParametros& almacen, int cod, const QString& literal, double numerico) {
    return almacen.Grabar(cod, literal, numerico);
}
