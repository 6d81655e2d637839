#pragma once
// The range condition of a listing ("from ... to ..." on one column) as SQL with bound
// parameters. The column must be one of the caller's fixed list, and the bounds never enter the
// SQL text: they are bound as values of the column's type (a date as a date), so a bound that
// looks like SQL or like a column name is only ever a value.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct ColumnaRango {
    QString nombre;                             // as it is written in the query
    QMetaType::Type tipo = QMetaType::QString;  // QDate, Int/LongLong, Double or QString
};

// With both bounds empty nothing happens. Otherwise adds one line to `sql`: "WHERE ( ... ) " when
// `hayWhere` is false, "  AND ( ... ) " when it is true, and sets `hayWhere`. The placeholders
// (":rango1", ":rango2" ...) and their values go into `parametros`. False, with nothing added
// and a Spanish message, for a column outside the list or a bound that is not of its type.
bool CondicionRango(const QString& campo, const QString& desde, const QString& hasta,
                    bool& hayWhere, QStringList& sql, QVariantMap& parametros,
                    const QList<ColumnaRango>& columnas, QString* error);
