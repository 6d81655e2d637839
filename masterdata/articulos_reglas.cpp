#include "masterdata/articulos_reglas.h"

#include <QStringList>

#include <limits>

#include "masterdata/busqueda_texto.h"
#include "platform/db/base_datos.h"
#include "platform/db/consulta.h"

namespace {

const QString kArticulos = QStringLiteral("Articulos.DB");

QString Columna(TBaseDatos& b, const char* c) { return b.NombreSql(kArticulos, c); }

}  // namespace

bool AbrirBusquedaArticulos(TConsulta& tabla, const QString& texto) {
    TBaseDatos& b = *tabla.Database();
    QStringList condiciones;
    for (const char* columna : {"Articulo", "Familia", "Referencia"}) {
        condiciones << SqlContiene(b.MotorBD(), "UPPER(" + Columna(b, columna) + ')', "texto");
    }
    tabla.Close();
    tabla.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                     .arg(b.NombreSql(kArticulos), condiciones.join(QStringLiteral(" OR ")),
                          Columna(b, "Referencia")));
    tabla.ParamByName("texto").SetAsString(MayusculasAscii(texto));
    tabla.Open();
    return !tabla.IsEmpty();
}

bool AbrirTodosArticulos(TConsulta& tabla) {
    TBaseDatos& b = *tabla.Database();
    tabla.Close();
    tabla.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE %2 <> :oculta ORDER BY %2")
                     .arg(b.NombreSql(kArticulos), Columna(b, "Referencia")));
    tabla.ParamByName("oculta").SetAsString(ReferenciaOculta);
    tabla.Open();
    return !tabla.IsEmpty();
}

ImportesMensuales ImportesArticulo(TBaseDatos& empresa, const QString& referencia) {
    const QString lineas = QStringLiteral("Lineas.DB");
    const QString articulo = empresa.NombreSql(lineas, "Articulo");
    const QString fecha = empresa.NombreSql(lineas, "Fecha");
    TConsulta q(&empresa);
    q.setObjectName("sqlImportes");
    q.SetSQL(
        QStringLiteral("SELECT %1, %2, SUM(%3) AS total FROM %4 WHERE %2 = :articulo "
                       "GROUP BY %1, %2")
            .arg(fecha, articulo, empresa.NombreSql(lineas, "Total"), empresa.NombreSql(lineas)));
    q.ParamByName("articulo").SetAsString(referencia);
    q.Open();
    return SumarPorMes(q);
}

const QList<int>& ValoresOcupacion() {
    static const QList<int> valores{30, 50, 100, 150, 200, 300};
    return valores;
}

AlmacenArticulo CodigoAlmacenArticulo(const QString& codigo) {
    const QString limpio = codigo.trimmed();
    bool numero = !limpio.isEmpty();
    for (int i = 0; i < limpio.size() && numero; ++i) {
        const QChar c = limpio[i];
        numero = (c >= '0' && c <= '9') || (i == 0 && c == '-' && limpio.size() > 1);
    }
    if (!numero) {
        return {std::nullopt,
                QStringLiteral("El código del almacén \"%1\" no es un número: el artículo solo "
                               "puede tomar almacenes de código numérico")
                    .arg(codigo)};
    }
    bool cabe = false;
    const int valor = limpio.toInt(&cabe);
    if (!cabe || valor < std::numeric_limits<qint16>::min() ||
        valor > std::numeric_limits<qint16>::max()) {
        return {std::nullopt,
                QStringLiteral("El código del almacén \"%1\" está fuera del rango permitido "
                               "(de -32768 a 32767)")
                    .arg(codigo)};
    }
    return {valor, {}};
}
