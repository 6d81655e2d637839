#pragma once
// What the tiles of the touch windows show: the product families, the articles of a family, the
// colours, the remarks, the sellers and the payment types, each with the picture file its row
// names. These are the shop's small code tables; each list is read afresh with one statement
// whenever a window shows it, and no shared dataset is moved.

#include <QList>
#include <QString>

#include <optional>

class TBaseDatos;

struct FamiliaTactil {
    QString referencia;
    QString descripcion;
    QString imagen;
};

struct ArticuloTactil {
    QString referencia;
    QString nombre;  // `Articulo`
    double precio = 0;
    double descuento = 0;  // the VIP discount, a percentage
    QString imagen;
};

// A colour or a remark.
struct NombreTactil {
    QString nombre;
    QString imagen;
};

struct VendedorTactil {
    qint64 tipo = 0;
    QString nombre;
    QString serie;
    QString imagen;
};

struct FormaPagoTactil {
    int tipo = 0;
    QString nombre;
    QString imagen;
};

// By description.
QList<FamiliaTactil> LeerFamiliasTactil(TBaseDatos& empresa);
// The articles of the family `familia` by name; with none, every article by name.
QList<ArticuloTactil> LeerArticulosTactil(TBaseDatos& empresa,
                                          const std::optional<QString>& familia);
// The colours ("Colores.DB") or the remarks ("Observaciones.DB") by name.
QList<NombreTactil> LeerNombresTactil(TBaseDatos& empresa, const QString& tabla);
// By code.
QList<VendedorTactil> LeerVendedoresTactil(TBaseDatos& empresa);
QList<FormaPagoTactil> LeerFormasPagoTactil(TBaseDatos& empresa);
