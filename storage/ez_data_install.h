#pragma once
// The table installer: brings every table of one database to the structure a table-definition
// file describes. A missing table is made; a table whose definition (what it was made from)
// differs from its block in the file is rebuilt with its records kept, asking first before a
// field the new definition lacks is dropped. The whole file is read and checked before any table
// is changed; each table is made or rebuilt in a transaction of its own.
//
// It works on the connection it is given, which nothing else should be using meanwhile: the
// table update closes the program's own datasets first.

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/db/tabladef.h"
#include "storage/comprobacion_definicion.h"
#include "storage/progreso_instalacion.h"

struct ResultadoInstalacion {
    // File names, in the order of the file.
    QStringList creadas;
    QStringList reconstruidas;
    // Made or rebuilt without their search objects, after the user was told why: they work,
    // and their searches read the rows without an index until a table creation makes them.
    QStringList sinBusqueda;
    QStringList sinCambios;
    QStringList fallidas;  // left as they were, after the user was told why
    QString error;         // why the file was not applied at all (no table was changed)

    bool Correcto() const { return error.isEmpty() && fallidas.isEmpty(); }
};

class TEZDataInstall {
    Q_DECLARE_TR_FUNCTIONS(TEZDataInstall)

  public:
    // `tablas`: the catalogue of the tables the database holds (company or shared); a file may
    // name no other table.
    TEZDataInstall(QSqlDatabase db, const QList<TablaDef>& tablas);

    QString DefinitionFile;        // full path of the definition file
    bool alwaysOverwrite = false;  // rebuild every table of the file, changed or not
    bool giveWarnings = false;     // ask before a field the new definition lacks is dropped
    ProgresoInstalacion* Progreso = nullptr;  // told how the run goes, when set (not owned)

    // Applies the file. False when it does not exist, cannot be read or fails its checks (then
    // nothing was changed and the user was told why, but for a missing file), and when a table
    // could not be brought to its definition (the run stops at an engine error, and goes on
    // after a record that cannot be converted).
    bool Install();
    const ResultadoInstalacion& Resultado() const { return resultado_; }

  private:
    // Each returns false when the run must stop.
    bool Tabla(const BloqueDefinicion& b, const TablaComprobada& t);
    bool Reconstruir(const TablaComprobada& t, const DefinicionTabla& vieja);
    void SinBusqueda(const QString& fichero, const QString& error);
    QString Ruta(const QString& fichero) const;
    void Texto(const QString& texto);

    QSqlDatabase db_;
    const QList<TablaDef>& tablas_;
    QString ubicacion_;
    ResultadoInstalacion resultado_;
};
