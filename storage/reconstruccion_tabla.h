#pragma once
// The rebuild of an existing table to a new definition, with its records carried over. The whole
// rebuild is one transaction: the new table is made under a fixed temporary name, every record
// is converted and copied, the old table is dropped (with whatever the engine hangs on it) and
// the new one takes its name, its indexes and the definition it was made from. Any failure rolls
// it all back and the table stays as it was. The table's search objects (ObjetosBusqueda) are
// made again from the copied rows in the same transaction; when they cannot be (PostgreSQL
// without the extension pg_trgm), the table is rebuilt without them, as a table creation would
// leave it, and the result says why.

#include <QSqlDatabase>
#include <QString>

#include <functional>

#include "storage/comprobacion_definicion.h"
#include "storage/definicion_tabla.h"

struct ResultadoReconstruccion {
    enum Estado {
        Hecha,
        RegistroFallido,  // a record the new table cannot take
        ErrorMotor,       // anything else the engine refused
    };
    Estado estado = Hecha;
    QString mensaje;      // what the user is told when it failed
    QString sinBusqueda;  // done, but its search objects could not be made: the engine's reason
};

// Told at every step of the copy: the record just copied (from 1) and the old table's record
// count. The step is the larger of a twenty-fifth of the records and 25.
using AvanceCopia = std::function<void(qint64 numero, qint64 total)>;

// The name the new table has inside the rebuild's transaction.
QString NombreTemporal(const TablaDef& t);

// Rebuilds the table `nueva` names from its definition `vieja` (what it was made from) to
// `nueva`. Fields are paired by name, ignoring case; an old field without a partner is not
// copied, a new one without a partner takes its default or stays empty. An auto-increment field
// keeps the copied numbers and goes on after the highest of them and of the old counter. The
// old records are read in the order of their primary key. `ruta` names the table in messages.
ResultadoReconstruccion ReconstruirTabla(QSqlDatabase& db, const DefinicionTabla& vieja,
                                         const TablaComprobada& nueva, const QString& ruta,
                                         const AvanceCopia& avance = {});
