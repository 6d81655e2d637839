/*
 * Exercises TEZDataInstall by giving it a definition file and a real database, then looking at
 * what it did from several sides. The fixture opens databases, runs the installer and reads back
 * rows, schema and table identities; the cases prepare a state, call Instalar or InstalarFichero,
 * and compare the result's lists with the database and with the messages caught by msg_. Blocks
 * are mostly taken from the catalogue and altered by one or two lines, so a case shows the effect
 * of that change. A table's identity tells whether it was really made again, independently of what
 * the result claims. The databases a case opens are registered in the fixture, and TearDown closes
 * them.
 */
#pragma once
// The table installer's cases, run on both engines: instalador_test.cpp instantiates them on
// SQLite, pg_instalador_test.cpp on PostgreSQL (each database in a schema of its own).

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

#include "platform/db/conexion.h"
#include "platform/db/objetos_busqueda.h"
#include "platform/db/sesion.h"
#include "platform/db/tabla.h"
#include "platform/paths/rutas.h"
#include "storage/catalogo.h"
#include "storage/creacion_tablas.h"
#include "storage/definiciones_guardadas.h"
#include "storage/ez_data_install.h"
#include "tests/storage/bloques_definicion.h"
#include "tests/storage/consultas_prueba.h"
#include "tests/support/base_motor_prueba.h"

// Fixture with one database ready in db_. A case that needs a clean state for each of its
// variants, or a second database to compare with, calls Abrir for more. GetParam supplies the
// engine, so a case is written once and branches on Pg() just where the engines differ.
class Instalador : public BaseMotorPrueba {
  protected:
    void SetUp() override {
        BaseMotorPrueba::SetUp();
        // A skip in the base class's SetUp returns from that function alone, so it has to be
        // tested here; otherwise Abrir would go on to connect to an engine that the base has just
        // given up on.
        if (IsSkipped()) return;
        db_ = Abrir();
    }

    // The order matters. A QSqlDatabase copy keeps its connection in use, so db_ is emptied before
    // the connections are closed by name; the extra schemas are dropped once nothing of this
    // fixture is connected to them, and the base class cleans up last.
    void TearDown() override {
        db_ = QSqlDatabase();
        for (const QString& c : conexiones_) CerrarConexion(c);
        BorrarEsquemas(esquemas_);
        BaseMotorPrueba::TearDown();
    }

    // Chooses between the two engines' SQL in the helpers and cases; whatever is not PostgreSQL is
    // treated as SQLite.
    bool Pg() const { return GetParam() == Motor::PostgreSQL; }

    // A fresh database: the first in the suite's own file or schema, the others beside it.
    QSqlDatabase Abrir() {
        // The number comes from the connections opened so far. SetUp takes 1, so the first call
        // inside a case gets 2: file base2.sqlite, connection instalador2 and, on PostgreSQL, the
        // schema name ending in _2.
        const int n = conexiones_.size() + 1;
        ParametrosConexion p = Parametros(QString("base%1.sqlite").arg(n));
        // The first database keeps the schema that Parametros gives, which is not listed here.
        // Just the added schemas go into esquemas_, for TearDown to drop.
        if (Pg() && n > 1) {
            p.esquema += QString("_%1").arg(n);
            esquemas_ << p.esquema;
        }
        const QString nombre = QString("instalador%1").arg(n);
        QString error;
        // An ASSERT cannot be used in a function that returns a value, so a failed opening is
        // reported and the code goes on. The name is registered either way, and TearDown closes it
        // like the others.
        EXPECT_TRUE(AbrirConexion(p, nombre, &error)) << error.toStdString();
        conexiones_ << nombre;
        return QSqlDatabase::database(nombre);
    }

    QString Dato(QSqlDatabase& db, const QString& sql) { return Valor(db, sql).toString(); }

    // What changes when a table is made again: its root page, its object id.
    QString Identidad(QSqlDatabase& db, const QString& tabla) {
        // The regclass cast raises an error if the table does not exist, while the SQLite query
        // just finds no row. SQLite compares the name exactly, capitals included, so callers must
        // write it as the table was created.
        return Pg() ? Dato(db, "SELECT '" + tabla.toLower() + "'::regclass::oid")
                    : Dato(db,
                           "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND "
                           "name = '" +
                               tabla + "'");
    }

    // Lowered because PostgreSQL folds unquoted names and SQLite keeps them as written; one
    // expected list then serves both. The order is the one ColumnasMotor gives, and cases rely on
    // it to see where a kept field ends up.
    QStringList Columnas(QSqlDatabase& db, const QString& tabla) {
        QStringList l;
        for (const ColumnaMotor& c : ColumnasMotor(db, tabla)) l << c.nombre.toLower();
        return l;
    }

    // The tables, columns, keys and indexes of a database as the engine keeps them.
    QStringList Esquema(QSqlDatabase& db) {
        // SQLite keeps the text of the creating statements, so comparing that text covers columns,
        // keys, indexes and triggers at once. The engine's own sqlite_ objects are left out.
        if (!Pg())
            return Filas(db,
                         "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT "
                         "LIKE 'sqlite_%' ORDER BY type, name");
        // PostgreSQL keeps no such text, so the picture is put together from the columns, the
        // constraints and the indexes. The schema name is cut out of sequence names and index
        // definitions, because the two databases being compared live in different schemas and
        // would otherwise differ in every such line.
        return Filas(db,
                     "SELECT table_name, column_name, data_type, "
                     "coalesce(character_maximum_length, 0), is_nullable, "
                     "coalesce(column_default, ''), is_identity, coalesce(replace("
                     "pg_get_serial_sequence(quote_ident(table_name), column_name), "
                     "current_schema() || '.', ''), '') FROM information_schema.columns "
                     "WHERE table_schema = current_schema() ORDER BY table_name, "
                     "ordinal_position") +
               Filas(db,
                     "SELECT conrelid::regclass::text, conname, contype, "
                     "pg_get_constraintdef(oid) FROM pg_constraint WHERE connamespace = "
                     "current_schema()::regnamespace ORDER BY 1, 2") +
               Filas(db,
                     "SELECT indexname, replace(indexdef, current_schema() || '.', '') FROM "
                     "pg_indexes WHERE schemaname = current_schema() ORDER BY 1");
    }

    // Keyed by the catalogue's file name, so two snapshots compare with one equality and a case
    // can take out the tables it expects to change.
    QMap<QString, QString> Identidades(QSqlDatabase& db, const QList<TablaDef>& tablas) {
        QMap<QString, QString> m;
        for (const TablaDef& t : tablas) m[t.fichero] = Identidad(db, t.Nombre());
        return m;
    }

    // Keeps the catalogue's order. Comparing it with a result list therefore checks the order in
    // which the installer dealt with the tables, as well as which ones they were.
    static QStringList Ficheros(const QList<TablaDef>& tablas) {
        QStringList l;
        for (const TablaDef& t : tablas) l << t.fichero;
        return l;
    }

    // Runs the installer on the file at `ruta`; what Install answered is what its result says.
    ResultadoInstalacion InstalarFichero(QSqlDatabase& db, const QString& ruta,
                                         const std::function<void(TEZDataInstall&)>& ajustar = {},
                                         const QList<TablaDef>& tablas = TablasEmpresa()) {
        TEZDataInstall instalador(db, tablas);
        instalador.DefinitionFile = ruta;
        // Runs after DefinitionFile is set and before Install, so a case can change any option of
        // the installer. An empty function means the defaults.
        if (ajustar) ajustar(instalador);
        const bool hecho = instalador.Install();
        // Checked on each run that goes through this helper, so the returned bool and the result
        // cannot drift apart unnoticed.
        EXPECT_EQ(hecho, instalador.Resultado().Correcto());
        return instalador.Resultado();
    }

    // The same with a file of these lines.
    ResultadoInstalacion Instalar(QSqlDatabase& db, const QStringList& lineas,
                                  const std::function<void(TEZDataInstall&)>& ajustar = {}) {
        // No list of tables is passed, so the file is applied with the company catalogue; a case
        // on the general tables has to call InstalarFichero itself.
        return InstalarFichero(db, Escribir("Ficheros.Dat", Texto(lineas).toUtf8()), ajustar);
    }

    // Where the messages say the tables are.
    QString Ubicacion(QSqlDatabase& db) {
        // Fills the %1 of the expected messages: the schema's name on PostgreSQL, the folder that
        // holds the database file on SQLite, so that a message reads folder/Colores.DB.
        return Pg() ? Dato(db, "SELECT current_schema()")
                    : QFileInfo(db.databaseName()).absolutePath();
    }

    // The table must be in the company catalogue, since the pointer is dereferenced unchecked, and
    // must not exist yet, since Creada is the one state accepted. A failed ASSERT leaves this
    // helper, not the case that called it.
    void Crear(QSqlDatabase& db, const char* tabla) {
        QString error;
        ASSERT_EQ(CrearTabla(db, *TablaEmpresa(tabla), &error), EstadoTabla::Creada)
            << error.toStdString();
    }

    // The database SetUp opened, numbered 1. It is a handle on a named connection, which is why
    // TearDown has to let go of it first.
    QSqlDatabase db_;
    // Names of the connections opened, in order. Its size also numbers the next database, so
    // removing a name during a case would make Abrir reuse a number.
    QStringList conexiones_;
    QStringList esquemas_;
};

TEST_P(Instalador, UnaBaseHechaDelCatalogoQuedaComoEstaConLosFicherosIncluidos) {
    const struct {
        const QList<TablaDef>& tablas;
        QString fichero;
        const char* fila;
    } casos[] = {
        {TablasEmpresa(), Rutas::FicheroDefinicionesEmpresa(),
         "INSERT INTO Colores (Tipo, Nombre) VALUES (1, 'Rojo')"},
        {TablasGenerales(), Rutas::FicheroDefinicionesGenerales(),
         "INSERT INTO Fich020 (Codigo, Nombre) VALUES ('01', 'Supervisor')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fichero.toStdString());
        QSqlDatabase db = Abrir();
        ASSERT_TRUE(CrearTablas(db, c.tablas).Correcto());
        Preparar(db, c.fila);
        const auto antes = Identidades(db, c.tablas);
        const ResultadoInstalacion r = InstalarFichero(db, c.fichero, {}, c.tablas);
        EXPECT_EQ(r.sinCambios, Ficheros(c.tablas));
        EXPECT_TRUE(r.creadas.isEmpty() && r.reconstruidas.isEmpty() && r.fallidas.isEmpty());
        // The result says that nothing was rebuilt; the unchanged root pages or object ids confirm
        // it from the engine's side.
        EXPECT_EQ(Identidades(db, c.tablas), antes);
        EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    }
}

// Tables made before their definitions were kept compare by their columns and indexes: those
// made from the catalogue are equal; one with other columns, one that lacks an index, are
// rebuilt.
TEST_P(Instalador, UnaBaseHechaAntesDeGuardarDefinicionesSeComparaPorColumnasEIndices) {
    // The statements are run directly instead of through CrearTablas, so the tables exist but no
    // definition is stored for them. Two are made different on purpose: Colores is left for later,
    // and Tickets is made without its index ITickets3.
    for (const TablaDef& t : TablasEmpresa()) {
        if (t.fichero == "Colores.DB") continue;
        for (const QString& sql : SqlCrearTabla(t, GetParam()))
            if (!sql.contains("\"Tickets_ITickets3\"", Qt::CaseInsensitive)) Preparar(db_, sql);
    }
    // Colores by hand, with two of its three fields and neither key nor index. The missing Imagen
    // is what the rebuild has to add, and the row shows that the old values are carried over.
    Preparar(db_, "CREATE TABLE Colores (Tipo SMALLINT, Nombre VARCHAR(15))");
    Preparar(db_, "INSERT INTO Colores VALUES (1, 'Rojo')");
    const auto antes = Identidades(db_, TablasEmpresa());

    const ResultadoInstalacion r = InstalarFichero(
        db_, Rutas::FicheroDefinicionesEmpresa(), [](TEZDataInstall& i) { i.giveWarnings = true; });
    const QStringList cambiadas{"Colores.DB", "Tickets.DB"};
    EXPECT_EQ(r.reconstruidas, cambiadas);
    EXPECT_EQ(r.sinCambios.size(), TablasEmpresa().size() - 2);
    auto despues = Identidades(db_, TablasEmpresa());
    auto iguales = antes;
    // Taking the two changed tables out of both maps while comparing them leaves the rest, which
    // must then be identical: a rebuild of any other table would show in the next check.
    for (const QString& t : cambiadas)
        EXPECT_NE(despues.take(t), iguales.take(t)) << t.toStdString();
    EXPECT_EQ(despues, iguales);
    // Filas shows NULL as a dash, so the added field Imagen is empty in the old row.
    EXPECT_EQ(Filas(db_, "SELECT Tipo, Nombre, Imagen FROM Colores"), QStringList{"1|Rojo|-"});
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
}

TEST_P(Instalador, ConAlwaysOverwriteCadaTablaSeReconstruyeConSusRegistros) {
    ASSERT_TRUE(CrearTablasEmpresa(db_).Correcto());
    // Values that a careless copy could spoil: accented letters, a number above 32767, an empty
    // field and both truth values.
    Preparar(db_,
             QString::fromUtf8("INSERT INTO Clientes (Numero, Nombre, CPostal, VIP) VALUES "
                               "(1, 'María Núñez', 28001, TRUE), (40000, 'Ana', NULL, FALSE)"));
    // Linea is left to the auto-increment, so the copy has to keep numbers that the engine gave.
    // Among the amounts, 0.1 has no exact binary form and would show a detour through text that
    // loses digits.
    Preparar(db_,
             "INSERT INTO Caja (Fecha, Concepto, Cobros) VALUES ('2024-03-05', 'Ticket 1', "
             "10.125), ('2024-03-06', 'Ticket 2', 0.1)");
    Preparar(db_,
             "INSERT INTO Tickets (Ticket, Fecha, Hora, Notas, Total) VALUES "
             "(7, '2024-03-05', '10:30:00', 'Sin botones', 12.5)");
    const char* consultas[] = {
        "SELECT * FROM Clientes ORDER BY Numero",
        "SELECT * FROM Caja ORDER BY Linea",
        "SELECT * FROM Tickets ORDER BY Ticket",
    };
    QStringList antes;
    // The rows of the three queries are appended to one list, in a fixed order, so a single
    // comparison afterwards covers the three tables.
    for (const char* c : consultas) antes << Filas(db_, c);

    ResultadoInstalacion r = InstalarFichero(db_, Rutas::FicheroDefinicionesEmpresa(),
                                             [](TEZDataInstall& i) { i.alwaysOverwrite = true; });
    EXPECT_EQ(r.reconstruidas, Ficheros(TablasEmpresa()));
    QStringList despues;
    for (const char* c : consultas) despues << Filas(db_, c);
    EXPECT_EQ(despues, antes);
    // The tables are those a fresh creation makes, and compare equal afterwards.
    QSqlDatabase nueva = Abrir();
    // A second database made straight from the catalogue is the yardstick: the rebuilt tables must
    // not differ from it in a column, constraint, index name or sequence.
    ASSERT_TRUE(CrearTablasEmpresa(nueva).Correcto());
    EXPECT_EQ(Esquema(db_), Esquema(nueva));
    // Run again without alwaysOverwrite, to see that the rebuild stored definitions that match the
    // file; if it had not, these tables would be rebuilt on the next update too.
    r = InstalarFichero(db_, Rutas::FicheroDefinicionesEmpresa());
    EXPECT_EQ(r.sinCambios, Ficheros(TablasEmpresa()));
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
}

// The search objects of a rebuilt table are made again from its copied rows, and those of a
// table the installer makes are made with it: the program's search finds the rows it had and
// the rows written afterwards. The articles get new row ids in the rebuild (their key is a
// text), so a folded copy left as it was would name the wrong article.
TEST_P(Instalador, UnaTablaBuscadaReconstruidaOCreadaSigueEncontrandoSusFilas) {
    ASSERT_TRUE(CrearTablasEmpresa(db_).Correcto());
    Preparar(db_, QString::fromUtf8("INSERT INTO Clientes (Numero, Nombre) VALUES "
                                    "(1, 'José García'), (2, 'Ana Gil')"));
    // ZZZ goes in before AAA, against the key order, so a copy made in key order gives the two
    // articles each other's row ids.
    Preparar(db_, QString::fromUtf8("INSERT INTO Articulos (Referencia, Articulo) VALUES "
                                    "('ZZZ', 'Camisa García'), ('AAA', 'Pantalón')"));
    // With Tickets gone, one run covers both ways of getting search objects: Tickets is created
    // while the other tables are rebuilt.
    Preparar(db_, "DROP TABLE Tickets");

    const ResultadoInstalacion r =
        InstalarFichero(db_, Rutas::FicheroDefinicionesEmpresa(),
                        [](TEZDataInstall& i) { i.alwaysOverwrite = true; });
    EXPECT_EQ(r.creadas, QStringList{"Tickets.DB"});
    EXPECT_TRUE(r.reconstruidas.contains("Clientes.DB") &&
                r.reconstruidas.contains("Articulos.DB"));
    EXPECT_TRUE(r.sinBusqueda.isEmpty()) << r.sinBusqueda.join(' ').toStdString();
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    for (const char* t : {"Clientes", "Articulos", "Tickets"})
        EXPECT_TRUE(ObjetosBusqueda::Completos(db_, *TablaEmpresa(t))) << t;

    // The search goes through the program's own classes and a connection of their own.
    // base1.sqlite is the name Abrir gave to the first database, so the session sees the data of
    // db_.
    TSesion sesion;
    TBaseDatos& base = sesion.Base("Nadrel");
    base.Conectar(Parametros("base1.sqlite"));
    base.EstablecerTablas(&TablasEmpresa());
    // Opens a new table object for each search, so rows written since the last one are seen, and
    // returns the searched field of the rows found, in the order the table walks them.
    const auto buscar = [&](const char* tabla, const char* campo, const char* texto) {
        TTabla t(&base);
        t.SetTableName(tabla);
        t.SetBusqueda({campo}, QString::fromUtf8(texto));
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) r << t.FieldByName(campo).AsString();
        return r;
    };
    EXPECT_EQ(buscar("Clientes.DB", "Nombre", "garcia"),
              QStringList{QString::fromUtf8("José García")});
    EXPECT_EQ(buscar("Articulos.DB", "Articulo", "garcia"),
              QStringList{QString::fromUtf8("Camisa García")});
    // Two letters are enough for a match: pa finds Pantalón and leaves out Camisa García.
    EXPECT_EQ(buscar("Articulos.DB", "Articulo", "pa"), QStringList{QString::fromUtf8("Pantalón")});

    // What is written afterwards is found too.
    Preparar(db_,
             QString::fromUtf8("INSERT INTO Clientes (Numero, Nombre) VALUES (3, 'Luis Garcia')"));
    // Covers a change as well as an insertion: client 2 was Ana Gil and did not match before, so
    // finding her shows that the folded text follows an UPDATE.
    Preparar(db_, QString::fromUtf8("UPDATE Clientes SET Nombre = 'Ana García' WHERE Numero = 2"));
    Preparar(db_, QString::fromUtf8("INSERT INTO Tickets (Ticket, Nombre) VALUES (1, 'GARCÍA')"));
    EXPECT_EQ(buscar("Clientes.DB", "Nombre", "garcia"),
              QStringList({QString::fromUtf8("José García"), QString::fromUtf8("Ana García"),
                           "Luis Garcia"}));
    EXPECT_EQ(buscar("Tickets.DB", "Nombre", "garcia"), QStringList{QString::fromUtf8("GARCÍA")});
}

// Search objects that cannot be made again do not undo the rebuild: the table has its records
// and its new definition, and the user is told that its searches go slower.
TEST_P(Instalador, SiLosObjetosDeBusquedaNoSePuedenRehacerLaTablaQuedaReconstruidaSinEllos) {
    if (Pg()) GTEST_SKIP() << "a view in the way of the folded copy is a SQLite fixture";
    ASSERT_TRUE(CrearTablasEmpresa(db_).Correcto());
    Preparar(db_, "INSERT INTO Clientes (Numero, Nombre) VALUES (1, 'Ana')");
    // The folded copy's name is taken by a view, so the installer can neither find the table it
    // expects nor create it. Widening Nombre from 60 to 70 below is what makes Clientes need a
    // rebuild.
    Preparar(db_, "DROP TABLE Clientes__texto");
    Preparar(db_, "CREATE VIEW Clientes__texto AS SELECT 1 AS x");
    const ResultadoInstalacion r = Instalar(
        db_,
        Reemplazar(Bloque(*TablaEmpresa("Clientes")), "Nombre=1,60,False", {"Nombre=1,70,False"}));
    EXPECT_EQ(r.reconstruidas, QStringList{"Clientes.DB"});
    EXPECT_EQ(r.sinBusqueda, QStringList{"Clientes.DB"});
    // Missing search objects are listed in sinBusqueda but do not make the run a failure; the
    // caller has to look at that list to know of them.
    EXPECT_TRUE(r.Correcto());
    EXPECT_EQ(Filas(db_, "SELECT Numero, Nombre FROM Clientes"), QStringList{"1|Ana"});
    EXPECT_TRUE(DefinicionGuardada(db_, "Clientes.DB")->contains("Nombre=1,70,False"));
    // Must hold before the last message is read. The comparison stops at the line break, leaving
    // free whatever detail follows it.
    ASSERT_EQ(msg_->Cuantos(), 1);
    EXPECT_TRUE(msg_->UltimoTexto().startsWith(
        QString::fromUtf8("No se han podido crear los índices de búsqueda de %1/Clientes.DB: las "
                          "búsquedas funcionan, pero más despacio.\n")
            .arg(Ubicacion(db_))))
        << msg_->UltimoTexto().toStdString();
}

TEST_P(Instalador, LasTablasQueFaltanSeCreanConSusIndicesAutoincrementosYComprobaciones) {
    const ResultadoInstalacion r = InstalarFichero(
        db_, Rutas::FicheroDefinicionesGenerales(),
        [](TEZDataInstall& i) { i.giveWarnings = true; }, TablasGenerales());
    EXPECT_EQ(r.creadas, Ficheros(TablasGenerales()));
    // Warnings were switched on, yet creating missing tables asks the user nothing.
    EXPECT_EQ(msg_->Cuantos(), 0);
    // Codigo is left out, so the engine itself must refuse the row: the required field has become
    // a constraint of the table.
    EXPECT_FALSE(Ejecutar(db_, "INSERT INTO Fich020 (Nombre) VALUES ('Sin código')"));
    Preparar(db_, "INSERT INTO Fich020 (Codigo, Nombre) VALUES ('01', 'Supervisor')");
    // Activo was not given in the INSERT and still reads 0 instead of NULL, so the created table
    // supplies a value for it.
    EXPECT_EQ(Dato(db_, "SELECT Activo FROM Fich020"), "0");
    Preparar(db_, "INSERT INTO Percha (PrimeraPercha) VALUES (1), (500)");
    EXPECT_EQ(Filas(db_, "SELECT Cod, PrimeraPercha FROM Percha ORDER BY Cod"),
              QStringList({"1|1", "2|500"}));
    QSqlDatabase nueva = Abrir();
    ASSERT_TRUE(CrearTablasGenerales(nueva).Correcto());
    // Both routes, the definition file and the catalogue, must lead to the same schema; the next
    // check adds that the stored text equals the catalogue's block.
    EXPECT_EQ(Esquema(db_), Esquema(nueva));
    EXPECT_EQ(DefinicionGuardada(db_, "Fich020.DB"), Bloque(*TablaGeneral("Fich020")));
    EXPECT_EQ(InstalarFichero(db_, Rutas::FicheroDefinicionesGenerales(), {}, TablasGenerales())
                  .sinCambios,
              Ficheros(TablasGenerales()));
}

// Colores loses its field Nombre (and the index on it): dropped without questions, dropped on
// Yes, kept at the end of the fields on No.
TEST_P(Instalador, UnCampoQueLaDefinicionYaNoTiene) {
    // An empty replacement takes the line out. The index line goes along with the field because it
    // names Nombre.
    const QStringList bloque =
        Reemplazar(Reemplazar(Bloque(*TablaEmpresa("Colores")), "Nombre=1,15,False", {}),
                   "icolor2=Nombre,ixCaseInsensitive ", {});
    const QString pregunta = QString::fromUtf8(
        "Atención: campo \"Nombre\" desde la tabla \"Colores.DB\" sera descartado. ¿ Descartar "
        "este campo ?");
    const struct {
        const char* caso;
        bool preguntar;
        Boton respuesta;
        QStringList columnas;
        QStringList filas;
    } casos[] = {
        {"without warnings", false, BotonNinguno, {"tipo", "imagen"}, {"1|r.png", "2|-"}},
        {"Yes", true, BotonSi, {"tipo", "imagen"}, {"1|r.png", "2|-"}},
        {"No", true, BotonNo, {"tipo", "imagen", "nombre"}, {"1|r.png|Rojo", "2|-|Verde"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        msg_->Limpiar();
        QSqlDatabase db = Abrir();
        Crear(db, "Colores");
        Preparar(db, "INSERT INTO Colores VALUES (1, 'Rojo', 'r.png'), (2, 'Verde', NULL)");
        // The answer is queued before the run, since the question comes up inside Install. Without
        // giveWarnings nothing is asked and the field is dropped.
        if (c.preguntar) msg_->Responder(c.respuesta);
        const ResultadoInstalacion r =
            Instalar(db, bloque, [&](TEZDataInstall& i) { i.giveWarnings = c.preguntar; });
        EXPECT_EQ(r.reconstruidas, QStringList{"Colores.DB"});
        EXPECT_EQ(msg_->Textos(), c.preguntar ? QStringList{pregunta} : QStringList{});
        EXPECT_EQ(Columnas(db, "Colores"), c.columnas);
        EXPECT_EQ(Filas(db, "SELECT * FROM Colores ORDER BY Tipo"), c.filas);
        if (c.respuesta == BotonNo) {
            // A missing definition becomes an empty list and fails the comparison instead of being
            // dereferenced. The field lines start after the block's first three lines; Nombre,
            // second in the original, is now third, so the stored text describes the table as it
            // really is and not the file.
            const QStringList guardada =
                DefinicionGuardada(db, "Colores.DB").value_or(QStringList());
            EXPECT_EQ(guardada.mid(3, 3),
                      QStringList({"Tipo=2,0,False", "Imagen=1,100,False", "Nombre=1,15,False"}));
            // The kept field is nullable: a row without it is taken.
            Preparar(db, "INSERT INTO Colores (Tipo) VALUES (3)");
        }
    }
}

// A record the new table cannot take rolls the whole table back: it keeps its rows, its
// definition and its identity, nothing is left under the temporary name, and the run goes on
// with the next table.
TEST_P(Instalador, UnRegistroQueNoSePuedeConvertirDejaLaTablaComoEstaba) {
    const QStringList colores = Bloque(*TablaEmpresa("Colores"));
    // Tipiva comes after Colores in the file and has a valid change of its own. Its rebuild proves
    // that the run went on after the failure.
    const QStringList tipiva =
        Reemplazar(Bloque(*TablaEmpresa("Tipiva")), "Nombre=1,15,False", {"Nombre=1,20,False"});
    // Rows 3 to 452 of a longer table, with names of their own but one.
    QStringList muchas;
    // Gives 450 rows, Tipo 10 to 459, placed after rows 1 and 2. Tipo 300 repeats the Rojo of row
    // 1 and stands at 300 - 10 + 3 = 293, the record number the message has to name.
    for (int tipo = 10; tipo < 460; ++tipo)
        muchas << QString("(%1, '%2', NULL)")
                      .arg(tipo)
                      .arg(tipo == 300 ? "Rojo" : QString("Color %1").arg(tipo));
    // The record named is the first that fails: in the first case '12' and ' 7', leading space
    // included, become integers and the third row does not. In the last case the key moves from
    // Tipo to Nombre, and the message is compared up to its first line break, as the rest is not
    // fixed here.
    const struct {
        const char* caso;
        QStringList bloque;
        QString filas;
        QString mensaje;
    } casos[] = {
        {"letters into an integer", Reemplazar(colores, "Nombre=1,15,False", {"Nombre=3,0,False"}),
         "(1, '12', NULL), (2, ' 7', NULL), (3, 'rojo', NULL)",
         "No puedo convertir el registro 3 (campo Nombre) de %1/Colores.DB\n«rojo» no es un "
         "número entero válido para el campo Nombre\nLa tabla Colores.DB se deja como estaba."},
        {"an empty required field", Reemplazar(colores, "Nombre=1,15,False", {"Nombre=1,15,True"}),
         "(1, 'Rojo', NULL), (2, NULL, NULL), (3, 'Azul', NULL)",
         "No puedo convertir el registro 2 (campo Nombre) de %1/Colores.DB\nel campo no puede "
         "quedar vacío\nLa tabla Colores.DB se deja como estaba."},
        // Among hundreds of rows, the one the new key refuses is named.
        {"a repeated value of the new key",
         Reemplazar(Reemplazar(colores, "=Tipo,ixPrimary ixUnique ", {"=Nombre,ixPrimary "}),
                    "icolor2=Nombre,ixCaseInsensitive ", {"Por tipo=Tipo,"}),
         "(1, 'Rojo', NULL), (2, 'Verde', NULL), " + muchas.join(", "),
         "No puedo convertir el registro 293 de %1/Colores.DB\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        msg_->Limpiar();
        QSqlDatabase db = Abrir();
        Crear(db, "Colores");
        Crear(db, "Tipiva");
        Preparar(db, "INSERT INTO Colores VALUES " + c.filas);
        // Rows, identity and stored definition are noted before the run, because a rollback has to
        // restore the three together: old rows under a new definition would make later comparisons
        // wrong.
        const QStringList antes = Filas(db, "SELECT * FROM Colores ORDER BY Tipo");
        const QString identidad = Identidad(db, "Colores");
        const auto definicion = DefinicionGuardada(db, "Colores.DB");

        const ResultadoInstalacion r = Instalar(db, c.bloque + tipiva);
        EXPECT_EQ(r.fallidas, QStringList{"Colores.DB"});
        EXPECT_EQ(r.reconstruidas, QStringList{"Tipiva.DB"});
        // One message for the failed table, however many rows it holds.
        ASSERT_EQ(msg_->Cuantos(), 1);
        EXPECT_TRUE(msg_->UltimoTexto().startsWith(c.mensaje.arg(Ubicacion(db))))
            << msg_->UltimoTexto().toStdString();
        EXPECT_EQ(Filas(db, "SELECT * FROM Colores ORDER BY Tipo"), antes);
        EXPECT_EQ(Identidad(db, "Colores"), identidad);
        EXPECT_EQ(DefinicionGuardada(db, "Colores.DB"), definicion);
        EXPECT_FALSE(ExisteTabla(db, "Colores_reconstruida"));
    }
}

TEST_P(Instalador, UnNumeroPasaAEnteroRedondeandoLasMitadesAlPar) {
    Crear(db_, "Tipiva");
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 0.5 gives 0,
    // where rounding away from zero would give 3, 4, -3 and 1. 1.4999 checks that an ordinary
    // fraction goes to the nearest integer, and NULL stays NULL.
    Preparar(db_,
             "INSERT INTO Tipiva (Tipo, Porcentaje) VALUES (1, 2.5), (2, 3.5), (3, -2.5), "
             "(4, 0.5), (5, 21), (6, 1.4999), (7, NULL)");
    const ResultadoInstalacion r =
        Instalar(db_, Reemplazar(Bloque(*TablaEmpresa("Tipiva")), "Porcentaje=6,0,False",
                                 {"Porcentaje=3,0,False"}));
    EXPECT_EQ(r.reconstruidas, QStringList{"Tipiva.DB"});
    EXPECT_EQ(Filas(db_, "SELECT Tipo, Porcentaje FROM Tipiva ORDER BY Tipo"),
              QStringList({"1|2", "2|4", "3|-2", "4|0", "5|21", "6|1", "7|-"}));
}

// The cash book's line numbers survive a rebuild, and a new line never takes the number of one
// deleted before it.
TEST_P(Instalador, ElAutoincrementoConservaSusNumerosYNoRepiteNinguno) {
    Crear(db_, "Caja");
    Preparar(db_, "INSERT INTO Caja (Concepto) VALUES ('uno'), ('dos'), ('tres')");
    // Deleting the last line leaves 2 as the highest number. A counter restarted from the copied
    // rows would hand out 3 again; the expected 4 shows that the rebuild carries the counter
    // itself over.
    Preparar(db_, "DELETE FROM Caja WHERE Linea = 3");
    const ResultadoInstalacion r = Instalar(
        db_,
        Reemplazar(Bloque(*TablaEmpresa("Caja")), "Concepto=1,50,False", {"Concepto=1,60,False"}));
    EXPECT_EQ(r.reconstruidas, QStringList{"Caja.DB"});
    Preparar(db_, "INSERT INTO Caja (Concepto) VALUES ('cuatro')");
    EXPECT_EQ(Filas(db_, "SELECT Linea, Concepto FROM Caja ORDER BY Linea"),
              QStringList({"1|uno", "2|dos", "4|cuatro"}));
}

// An auto-increment field that is not the key: declared on a field that held numbers it keeps
// them and goes on after them; added to a table it numbers the records in key order. The key
// stays the key.
TEST_P(Instalador, UnAutoincrementoQueNoEsLaClave) {
    const QStringList tarjetas = Bloque(*TablaEmpresa("tarjetas"));
    // In the first case Cliente holds 7 and 9, so the next number is 10. In the second the new
    // field Orden gives 1 to Numero 10 and 2 to Numero 20, and the row added later gets 3.
    const struct {
        const char* caso;
        QStringList bloque;
        const char* nueva;
        QStringList filas;
    } casos[] = {
        {"a field that held numbers",
         Reemplazar(tarjetas, "Cliente=3,0,False", {"Cliente=14,0,False"}),
         "INSERT INTO tarjetas (Numero, Nombre) VALUES (30, 'c')",
         {"10|7|a", "20|9|b", "30|10|c"}},
        {"a new field",
         Reemplazar(tarjetas, "Nombre=1,50,False", {"Nombre=1,50,False", "Orden=14,0,False"}),
         "INSERT INTO tarjetas (Numero, Cliente, Nombre) VALUES (30, 8, 'c')",
         {"10|7|a|1", "20|9|b|2", "30|8|c|3"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QSqlDatabase db = Abrir();
        Crear(db, "tarjetas");
        // Inserted with the higher key first, so that numbering by order of insertion would give a
        // different result from numbering by key.
        Preparar(db, "INSERT INTO tarjetas VALUES (20, 9, 'b'), (10, 7, 'a')");
        const ResultadoInstalacion r = Instalar(db, c.bloque);
        EXPECT_EQ(r.reconstruidas, QStringList{"tarjetas.db"})
            << msg_->Textos().join('\n').toStdString();
        Preparar(db, c.nueva);
        EXPECT_EQ(Filas(db, "SELECT * FROM tarjetas ORDER BY Numero"), c.filas);
        // Numero 10 is already taken, so this row must be refused as long as Numero is the key.
        EXPECT_FALSE(Ejecutar(db, "INSERT INTO tarjetas (Numero, Cliente) VALUES (10, 99)"));
    }
}

// A block that fails its checks stops the whole file before any table is touched, even a table
// of an earlier block.
TEST_P(Instalador, ElFicheroEnteroSeCompruebaAntesDeCambiarNingunaTabla) {
    // A valid change that would rebuild Colores if the blocks were applied one by one as they are
    // read.
    const QStringList colores =
        Reemplazar(Bloque(*TablaEmpresa("Colores")), "Nombre=1,15,False", {"Nombre=1,20,False"});
    const QStringList tipiva = Bloque(*TablaEmpresa("Tipiva"));
    // The line numbers in the errors count from the start of the file, not of the block: 16 and 20
    // both fall in the second block, after the lines of Colores.
    const struct {
        const char* caso;
        QStringList segundo;
        QString error;
    } casos[] = {
        {"a table name with a folder",
         Reemplazar(tipiva, "Table Name=Tipiva.DB", {"Table Name=../Emp0002/Tipiva.DB"}),
         QString::fromUtf8("Línea 16: «../Emp0002/Tipiva.DB» no es el nombre de una tabla de esta "
                           "base de datos")},
        {"a type that is no number",
         Reemplazar(tipiva, "Porcentaje=6,0,False", {"Porcentaje=seis,0,False"}),
         QString::fromUtf8("Línea 20: el tipo «seis» del campo «Porcentaje» no es un número")},
    };
    // Tipiva is deliberately not created: if the installer got as far as applying its block, the
    // table would appear and the last check of the loop would see it.
    Crear(db_, "Colores");
    Preparar(db_, "INSERT INTO Colores VALUES (1, 'Rojo', NULL)");
    const QString identidad = Identidad(db_, "Colores");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        msg_->Limpiar();
        const QString ruta = Escribir("Ficheros.Dat", Texto(colores + c.segundo).toUtf8());
        const ResultadoInstalacion r = InstalarFichero(db_, ruta);
        EXPECT_TRUE(r.creadas.isEmpty() && r.reconstruidas.isEmpty() && r.sinCambios.isEmpty());
        // Both values go into one arg call, which replaces them in a single pass, so a percent
        // sign and digit in the path could not be taken for a placeholder.
        EXPECT_EQ(r.error, QString::fromUtf8("El fichero de definición de tablas %1 no se puede "
                                             "aplicar: no se ha cambiado ninguna tabla.\n%2")
                               .arg(ruta, c.error));
        // The user is shown the same text that the result carries, once. The missing file further
        // down differs: it fills r.error but shows no message.
        EXPECT_EQ(msg_->Textos(), QStringList{r.error});
        EXPECT_EQ(Identidad(db_, "Colores"), identidad);
        EXPECT_FALSE(ExisteTabla(db_, "Tipiva"));
    }
    // A file that is not there changes nothing and says so only in the result.
    msg_->Limpiar();
    const ResultadoInstalacion r = InstalarFichero(db_, Temporal() + "/NoEsta.Dat");
    EXPECT_EQ(r.error, QString::fromUtf8("No existe el fichero de definición de tablas %1")
                           .arg(Temporal() + "/NoEsta.Dat"));
    EXPECT_EQ(msg_->Cuantos(), 0);
}

// Any line of a block's text counts: a blank line before a table makes it count as changed on
// every update.
TEST_P(Instalador, UnaLineaEnBlancoHaceQueLaTablaCuenteComoCambiada) {
    ASSERT_TRUE(CrearTablasEmpresa(db_).Correcto());
    QStringList lineas;
    for (const TablaDef& t : TablasEmpresa()) {
        // The blank line stands between the previous block and that of Colores, and it is Colores,
        // the table after it, that counts as changed.
        if (t.fichero == "Colores.DB") lineas << "";
        lineas << Bloque(t);
    }
    lineas << "[End]";
    // The second pass is the point: the rebuild of the first does not settle the difference, so
    // the same file rebuilds Colores again.
    for (int vez = 0; vez < 2; ++vez) {
        const ResultadoInstalacion r = Instalar(db_, lineas);
        EXPECT_EQ(r.reconstruidas, QStringList{"Colores.DB"});
        EXPECT_EQ(r.sinCambios.size(), TablasEmpresa().size() - 1);
    }
}

// What the progress window is told.
class ProgresoGrabado : public ProgresoInstalacion {
  public:
    // The four calls write into one list, so a case can check the order of texts, steps, start and
    // end with a single comparison.
    void IniciarProgreso(int maximo) override { l << QString("iniciar %1").arg(maximo); }
    void MostrarTexto(const QString& texto) override { l << texto; }
    void AvanzarProgreso(int posicion) override { l << QString("avanzar %1").arg(posicion); }
    void TerminarProgreso() override { l << "terminar"; }
    QStringList l;
};

// The copy tells its percentage every twenty-fifth of the records, never more often than every
// 25 records.
TEST_P(Instalador, ElProgresoDeLaCopia) {
    const QStringList clientes = Bloque(*TablaEmpresa("Clientes"));
    // The two sizes fall on either side of the limit: a twenty-fifth of 300 is 12, so the step is
    // raised to 25, while a twenty-fifth of 2500 is 100 and is used as it is.
    for (int registros : {300, 2500}) {
        SCOPED_TRACE(registros);
        QSqlDatabase db = Abrir();
        Crear(db, "Clientes");
        // One transaction around the insertions spares a commit for each of up to 2500 rows.
        Preparar(db, Pg() ? "BEGIN" : "BEGIN IMMEDIATE");
        for (int i = 1; i <= registros; ++i)
            Preparar(db,
                     QString("INSERT INTO Clientes (Numero, Nombre) VALUES (%1, 'C%1')").arg(i));
        Preparar(db, "COMMIT");
        // The installer gets a plain pointer to this object, which therefore has to outlive the
        // run.
        ProgresoGrabado progreso;
        const ResultadoInstalacion r = Instalar(db, clientes, [&](TEZDataInstall& i) {
            i.alwaysOverwrite = true;
            i.Progreso = &progreso;
        });
        EXPECT_EQ(r.reconstruidas, QStringList{"Clientes.DB"});
        // The scale of the progress is the number of lines in the file, here those of the one
        // block; the last advance is to that number less one.
        QStringList esperado{QString("iniciar %1").arg(clientes.size()), "Procesando",
                             "Comprobando Clientes.DB", "Actualizando Clientes.DB"};
        const int paso = registros == 300 ? 25 : 100;
        // Percentages are cut to whole numbers: with 300 records, 25 gives 8, 50 gives 16 and 300
        // gives 100, twelve texts in all. With 2500 there are twenty-five, from 4 to 100 in steps
        // of 4.
        for (int n = paso; n <= registros; n += paso)
            esperado << QString("Actualizando Clientes.DB (%1%)").arg(n * 100 / registros);
        esperado << QString("avanzar %1").arg(clientes.size() - 1) << "terminar";
        EXPECT_EQ(progreso.l, esperado);
        EXPECT_EQ(Dato(db, "SELECT count(*) FROM Clientes"), QString::number(registros));
    }
}

// What else is made for a table (a copy of a column folded for searching, its index, a
// trigger) is no part of its definition: the table compares equal, and a rebuild asks nothing
// about it and leaves it to be made again.
TEST_P(Instalador, LosObjetosDeBusquedaNoSonParteDeLaTabla) {
    ASSERT_TRUE(CrearTablasEmpresa(db_).Correcto());
    Preparar(db_, QString::fromUtf8("INSERT INTO Clientes (Numero, Nombre) VALUES (1, 'Núñez')"));
    if (Pg()) {
        Preparar(db_,
                 "ALTER TABLE clientes ADD COLUMN nombre_plegado text GENERATED ALWAYS AS "
                 "(lower(nombre)) STORED");
    } else {
        // VIRTUAL here and STORED above because SQLite's ADD COLUMN does not accept a stored
        // generated column.
        Preparar(db_,
                 "ALTER TABLE Clientes ADD COLUMN nombre_plegado TEXT GENERATED ALWAYS AS "
                 "(lower(Nombre)) VIRTUAL");
        Preparar(db_, "CREATE TABLE Clientes_busqueda (Numero INTEGER, Texto TEXT)");
        Preparar(db_,
                 "CREATE TRIGGER Clientes_busqueda_ai AFTER INSERT ON Clientes BEGIN "
                 "INSERT INTO Clientes_busqueda VALUES (new.Numero, new.nombre_plegado); END");
    }
    // Made on both engines, on the generated column, so the comparison meets an index the
    // definition does not mention as well as a column.
    Preparar(db_, "CREATE INDEX Clientes_busqueda_idx ON Clientes (nombre_plegado)");
    const QString identidad = Identidad(db_, "Clientes");

    ResultadoInstalacion r = InstalarFichero(db_, Rutas::FicheroDefinicionesEmpresa());
    EXPECT_EQ(r.sinCambios, Ficheros(TablasEmpresa()));
    EXPECT_EQ(Identidad(db_, "Clientes"), identidad);

    // Warnings are on because a field missing from the definition normally brings up the question
    // about dropping it. No message means that the generated column was not taken for such a
    // field.
    r = Instalar(db_, Bloque(*TablaEmpresa("Clientes")), [](TEZDataInstall& i) {
        i.alwaysOverwrite = true;
        i.giveWarnings = true;
    });
    EXPECT_EQ(r.reconstruidas, QStringList{"Clientes.DB"});
    EXPECT_EQ(msg_->Cuantos(), 0) << msg_->Textos().join('\n').toStdString();
    EXPECT_EQ(Dato(db_, "SELECT Nombre FROM Clientes"), QString::fromUtf8("Núñez"));
    EXPECT_FALSE(Ejecutar(db_, "SELECT nombre_plegado FROM Clientes"));
    // The name is in small letters for PostgreSQL, which folds unquoted names. On SQLite the
    // trigger is counted too, since it hangs from the table and must go with the old one.
    const QString indices =
        Pg()
            ? Dato(db_, "SELECT count(*) FROM pg_indexes WHERE indexname = 'clientes_busqueda_idx'")
            : Dato(db_,
                   "SELECT count(*) FROM sqlite_master WHERE name IN "
                   "('Clientes_busqueda_idx', 'Clientes_busqueda_ai')");
    EXPECT_EQ(indices, "0");
}

// An engine error (here a table in the way of the temporary name) leaves the table as it was and
// ends the run: the tables after it are not looked at.
TEST_P(Instalador, UnErrorDelMotorTerminaLaInstalacion) {
    Crear(db_, "Colores");
    Crear(db_, "Tipiva");
    Preparar(db_, "INSERT INTO Colores VALUES (1, 'Rojo', NULL)");
    // Takes the name under which the new table is built, so the failure comes from the engine and
    // not from a record.
    Preparar(db_, "CREATE TABLE Colores_reconstruida (x INTEGER)");
    const QString identidad = Identidad(db_, "Colores");
    // Both blocks carry a change. Tipiva is absent from the rebuilt and from the unchanged tables,
    // which shows that the run stopped, unlike after a record that cannot be converted, where the
    // next table is still dealt with.
    const ResultadoInstalacion r = Instalar(
        db_,
        Reemplazar(Bloque(*TablaEmpresa("Colores")), "Nombre=1,15,False", {"Nombre=1,20,False"}) +
            Reemplazar(Bloque(*TablaEmpresa("Tipiva")), "Nombre=1,15,False",
                       {"Nombre=1,20,False"}));
    EXPECT_EQ(r.fallidas, QStringList{"Colores.DB"});
    EXPECT_TRUE(r.reconstruidas.isEmpty() && r.sinCambios.isEmpty());
    ASSERT_EQ(msg_->Cuantos(), 1);
    EXPECT_TRUE(msg_->UltimoTexto().startsWith(
        QString("No se ha podido reconstruir la tabla %1/Colores.DB: ").arg(Ubicacion(db_))))
        << msg_->UltimoTexto().toStdString();
    // The start and the end of the message are compared apart because the text between them is not
    // the same on both engines.
    EXPECT_TRUE(msg_->UltimoTexto().endsWith("\nLa tabla Colores.DB se deja como estaba."));
    EXPECT_EQ(Identidad(db_, "Colores"), identidad);
    EXPECT_EQ(Filas(db_, "SELECT * FROM Colores"), QStringList{"1|Rojo|-"});
}
