/*
 * Parameterised tests that drive a table cursor against a real database and check both what the
 * cursor shows and what the tables hold. Most tests seed rows with plain SQL, open a cursor with
 * the fixture's helpers, walk or edit it, then compare the visited rows, the cursor state or a
 * direct query with literal values. Concurrency is tried in two ways: a second cursor on its own
 * session inside the same thread, with the interleaving written out step by step, or two threads
 * with a session each. Seeding generally comes before the open, so that a cursor starts from known
 * rows, and expected values depend on the order in which the rows were inserted.
 */
#pragma once
// The table cursor's behaviour, the same on both engines; included by one test file per
// engine, which instantiates the suites.

#include <QSignalSpy>

#include <chrono>
#include <latch>
#include <set>
#include <thread>

#include "platform/db/abortar.h"
#include "platform/db/error_conversion.h"
#include "platform/db/tabla.h"
#include "platform/db/utilidades_dataset.h"
#include "tests/platform/db/base_prueba.h"

namespace prueba_bd {

// Shared helpers for seeding, walking and opening. The suite parameter is the engine, which is
// also what Citar needs to quote a name when a test builds SQL by hand.
class TablaTest : public BasePrueba {
  protected:
    // Numbers the rows from 1 in list order, so a test can derive a row's Tipo from its place in
    // the list: in {"Azul", "Negro"} the second row gets Tipo 2. Calling it twice in one test
    // would repeat the numbers.
    void Colores(const QStringList& nombres) {
        int tipo = 1;
        for (const QString& n : nombres) {
            Sql(QString("INSERT INTO %1 (%2, %3) VALUES (%4, '%5')")
                    .arg(Q("Colores"), Q("Tipo"), Q("Nombre"))
                    .arg(tipo++)
                    .arg(n));
        }
    }
    // Goes to the first row by itself, so the caller's position does not matter, but it leaves the
    // cursor at the end. Position again before relying on the current row.
    QStringList Recorrer(TDataSet& t, const char* campo) {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) r << t.FieldByName(campo).AsString();
        return r;
    }
    // Collects from last to first, so the expected list is the forward one reversed. Afterwards
    // the cursor rests at the beginning, a position that some tests go on to use.
    QStringList RecorrerAtras(TDataSet& t, const char* campo) {
        QStringList r;
        for (t.Last(); !t.Bof(); t.Prior()) r << t.FieldByName(campo).AsString();
        return r;
    }
    // Asks for the table in capitals and with a .DB ending whatever spelling it is given, so each
    // use also exercises the name lookup: "Colores" is requested as "COLORES.DB". The index is set
    // before Open, and a null one leaves the default order. The caller owns the cursor.
    std::unique_ptr<TTabla> Abrir(const char* tabla, const char* indice = nullptr) {
        auto t = std::make_unique<TTabla>(base_);
        t->setObjectName(QString("tb") + tabla);
        t->SetTableName(QString(tabla).toUpper() + ".DB");
        if (indice) t->SetIndexName(indice);
        t->Open();
        return t;
    }
};

// The names are picked to tell the collations apart. Spanish order treats ñ as a letter after n,
// so "Nz" comes before "ñu"; folding ñ to n would swap them, as u precedes z. Accents and case do
// not count, hence "Álvaro" before "ana".
TEST_P(TablaTest, RecorreElIndiceSinMayusculasEnOrdenEspanolYElSensibleEnBinario) {
    Colores({"ñu", "Nz", "ana", "Álvaro", "o", "Bea"});
    auto t = Abrir("Colores", "icolor2");
    EXPECT_EQ(Recorrer(*t, "Nombre"), QStringList({"Álvaro", "ana", "Bea", "Nz", "ñu", "o"}));
    EXPECT_EQ(RecorrerAtras(*t, "Nombre"), QStringList({"o", "ñu", "Nz", "Bea", "ana", "Álvaro"}));
    // The backward walk ended on "Álvaro", the first row by name but the fourth by Tipo. Clearing
    // the index returns to Tipo order and has to stay on that same row.
    t->SetIndexName({});
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Álvaro") << "a new order keeps the row";
    EXPECT_EQ(Recorrer(*t, "Tipo"), QStringList({"1", "2", "3", "4", "5", "6"}));

    // Inserted so that neither the codes nor the insertion order match the expected result. A
    // binary order puts capitals before small letters, which gives Ana, Bea, ana, bea.
    Sql(QString("INSERT INTO %1 (%2, %3) VALUES ('01', 'bea'), ('02', 'Ana'), ('03', 'ana'), "
                "('04', 'Bea')")
            .arg(Q("Fich020"), Q("Codigo"), Q("Nombre")));
    auto u = Abrir("Fich020", "Nombre");
    EXPECT_EQ(Recorrer(*u, "Nombre"), QStringList({"Ana", "Bea", "ana", "bea"}));
}

TEST_P(TablaTest, PaginaPorClavesCruzandoVentanasConEmpatesYNulos) {
    // 250 lines on few tickets (ties in the index) and some without ticket (NULL in it).
    Sql("BEGIN");
    // Since 7 and 13 share no factor, (i * 7) % 13 reaches all tickets from 0 to 12, about 18
    // lines on each. Multiples of 25 get NULL instead, which makes 10 rows without ticket. Linea
    // is left for the database to number.
    for (int i = 1; i <= 250; ++i) {
        const QString ticket = i % 25 == 0 ? "NULL" : QString::number((i * 7) % 13);
        Sql(QString("INSERT INTO %1 (%2, %3) VALUES (%4, 'A%5')")
                .arg(Q("Lineas"), Q("Ticket"), Q("Articulo"), ticket)
                .arg(i));
    }
    Sql("COMMIT");
    auto t = Abrir("Lineas", "iLineas2");
    QList<QPair<QVariant, int>> adelante;
    for (t->First(); !t->Eof(); t->Next()) {
        adelante << qMakePair(t->FieldByName("Ticket").AsVariant(),
                              t->FieldByName("Linea").AsInteger());
    }
    ASSERT_EQ(adelante.size(), 250);
    // The size check above and this set work together: 250 visits with 250 different lines means
    // that no row was skipped or repeated where one window of rows gives way to the next.
    std::set<int> vistas;
    for (const auto& p : adelante) vistas.insert(p.second);
    EXPECT_EQ(vistas.size(), 250u) << "each row once";
    // Within a ticket the rows follow their identity; ticket numbers never go down.
    int nulos = 0;
    // Compares neighbouring pairs and skips those that touch a NULL, so the test does not depend
    // on whether an engine sorts NULL first or last.
    for (int i = 1; i < adelante.size(); ++i) {
        const QVariant a = adelante[i - 1].first, b = adelante[i].first;
        if (a.isNull() || b.isNull()) {
            nulos += b.isNull();
            continue;
        }
        ASSERT_LE(a.toInt(), b.toInt());
        // Rows that tie on the ticket need a second, unique key. Without it a page starting in the
        // middle of a tie could lose or repeat rows.
        if (a.toInt() == b.toInt()) ASSERT_LT(adelante[i - 1].second, adelante[i].second);
    }
    // The loop looks at the second row of each pair, so it cannot count a NULL in the very first
    // row. With NULLs first it counts 9 and this adds 1; with NULLs last it counts 10 and this
    // adds 0.
    EXPECT_EQ(nulos + adelante.first().first.isNull(), 10);
    // Prepending while walking backwards yields a list in forward order, which can be compared
    // directly with the first walk.
    QList<int> atras;
    for (t->Last(); !t->Bof(); t->Prior()) atras.prepend(t->FieldByName("Linea").AsInteger());
    QList<int> lineas;
    for (const auto& p : adelante) lineas << p.second;
    EXPECT_EQ(atras, lineas);
    EXPECT_EQ(t->RecordCount(), 250);
    // A row past the first window, then a step back across the window's edge.
    ASSERT_TRUE(t->Locate("Linea", {adelante[150].second}));
    // RecNo counts from 1 while the list counts from 0, so index 150 is record 151.
    EXPECT_EQ(t->RecNo(), 151);
    t->Prior();
    EXPECT_EQ(t->FieldByName("Linea").AsInteger(), adelante[149].second);
    // MoveBy returns the signed distance really travelled. The step back left the cursor at index
    // 149, so 100 rows less is index 49.
    EXPECT_EQ(t->MoveBy(-100), -100);
    EXPECT_EQ(t->FieldByName("Linea").AsInteger(), adelante[49].second);
}

// By icolor2 the rows run Ámbar, Azul, azul marino, Blanco, Negro, ñandú. "Ámbar" is therefore
// where each search starts, and where the cursor must still be after a search that finds nothing.
TEST_P(TablaTest, LocalizaExactoYPorPrefijoSinMayusculasYNoSeMueveSiNoHay) {
    Colores({"Azul", "azul marino", "Ámbar", "Negro", "ñandú", "Blanco"});
    auto t = Abrir("Colores", "icolor2");
    struct Caso {
        const char* buscado;
        int opciones;
        const char* esperado;
    } casos[] = {
        {"Negro", 0, "Negro"},
        {"negro", 0, nullptr},
        {"negro", loCaseInsensitive, "Negro"},
        {"AZUL M", loCaseInsensitive | loPartialKey, "azul marino"},
        {"am", loCaseInsensitive | loPartialKey, "Ámbar"},
        {"n", loCaseInsensitive | loPartialKey, "Negro"},
        {"ñ", loCaseInsensitive | loPartialKey, "ñandú"},
        {"Bl", loPartialKey, "Blanco"},
        {"bl", loPartialKey, nullptr},
        {"Verde", loCaseInsensitive | loPartialKey, nullptr},
    };
    // Going back to the first row makes the cases independent. The "am" case lands on the starting
    // row itself, so the returned flag is what tells that hit from a miss. The "ñ" case must skip
    // "Negro", which comes earlier: ñ is not n even when accents and case are ignored.
    for (const Caso& c : casos) {
        t->First();
        const bool hallado = t->Locate("Nombre", {QString::fromUtf8(c.buscado)}, c.opciones);
        EXPECT_EQ(hallado, c.esperado != nullptr) << c.buscado;
        EXPECT_EQ(t->FieldByName("Nombre").AsString(),
                  c.esperado ? QString::fromUtf8(c.esperado) : QString::fromUtf8("Ámbar"))
            << c.buscado;
    }
    // FindKey searches by the active index, so it ignores case here without being given options.
    // It matches the whole key: "AZUL" is "Azul", not "azul marino".
    EXPECT_TRUE(t->FindKey({"AZUL"}));
    EXPECT_EQ(t->FieldByName("Tipo").AsInteger(), 1);
    EXPECT_EQ(t->Lookup("Tipo", {5}, "Nombre").toString(), QString::fromUtf8("ñandú"));
    EXPECT_EQ(t->FieldByName("Tipo").AsInteger(), 1) << "a lookup does not move";
    // The bookmark has to bring the cursor back from another row, hence the move to the last one
    // in between.
    const TBookmark marca = t->GetBookmark();
    t->Last();
    EXPECT_TRUE(t->GotoBookmark(marca));
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Azul");
}

// Each of the four tickets differs in date, open flag and total, so every condition tried below
// drops a different set of rows.
TEST_P(TablaTest, RangosYFiltrosComparanValoresTipadosYUnaFilaQueDejaDeCumplirSale) {
    const QString ins = QString("INSERT INTO %1 (%2, %3, %4, %5) VALUES (%6, '%7', '%8', %9)")
                            .arg(Q("Tickets"), Q("Ticket"), Q("Fecha"), Q("Abierto"), Q("Total"));
    Sql(ins.arg(1).arg("2024-01-31").arg("S").arg(10));
    Sql(ins.arg(2).arg("2024-02-01").arg("N").arg(20));
    Sql(ins.arg(3).arg("2024-02-10").arg("S").arg(30));
    Sql(ins.arg(4).arg("2024-12-05").arg("S").arg(40));
    auto t = Abrir("Tickets");
    // Both ends of the range are included.
    t->SetRange({2}, {3});
    EXPECT_EQ(Recorrer(*t, "Ticket"), QStringList({"2", "3"}));
    t->CancelRange();
    // Dates in a filter are written day first. Ticket 1 falls out by date; ticket 2 is dated on
    // the limit itself and falls out because it is not open.
    t->SetFilter("Fecha >= '01/02/2024' AND Abierto = 'S'");
    t->SetFiltered(true);
    // As text, "05/12/2024" would sort before "10/02/2024"; as dates it comes after.
    EXPECT_EQ(Recorrer(*t, "Ticket"), QStringList({"3", "4"}));
    EXPECT_EQ(t->RecordCount(), 2);
    // The first visible row is ticket 3. Once posted as not open it no longer meets the filter, so
    // the cursor has to move on to ticket 4 instead of showing a row outside the view.
    t->First();
    t->Edit();
    t->FieldByName("Abierto").SetAsString("N");
    t->Post();
    EXPECT_EQ(t->FieldByName("Ticket").AsInteger(), 4) << "the row left the view";
    EXPECT_EQ(t->RecordCount(), 1);
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 4);
    // A null QVariant compared with "=" selects the rows whose field is NULL, which plain SQL
    // equality would never do. No insert above sets Notas, so the total decides: ticket 1, with
    // 10, is left out.
    t->SetCondicionesFiltro({{"Total", ">", 15}, {"Notas", "=", QVariant()}});
    t->SetFiltered(true);
    EXPECT_EQ(Recorrer(*t, "Ticket"), QStringList({"2", "3", "4"}));
    // A malformed expression is refused when it is set, without waiting for the next read.
    EXPECT_THROW(t->SetFilter("Total >> 3"), EErrorBD);
}

// The detail is tied to its master by Ticket, the leading field of the index it uses. The test
// covers the link while the master row is still unsaved, while it scrolls and while its controls
// are disabled.
TEST_P(TablaTest, ElDetalleSigueAlMaestroTambienMientrasInserta) {
    auto tickets = Abrir("Tickets");
    auto lineas = std::make_unique<TTabla>(base_);
    lineas->SetTableName("Lineas.DB");
    lineas->SetIndexName("iLineas2");
    lineas->SetMasterSource(tickets.get(), "Ticket");
    lineas->Open();
    // With no master row there is no value to link by, and the detail must show nothing rather
    // than all the lines.
    EXPECT_TRUE(lineas->IsEmpty());
    int scrolls = 0;
    lineas->AfterScroll = [&](TDataSet&) { ++scrolls; };
    // Ticket n receives n + 1 lines, 2 and then 3, so the later counts tell which ticket the
    // detail is following.
    for (int n = 1; n <= 2; ++n) {
        tickets->Append();
        tickets->FieldByName("Ticket").SetAsInteger(n);
        // Lines are posted while the ticket is still being inserted.
        for (int i = 0; i < n + 1; ++i) {
            lineas->Append();
            // A new detail row takes the link value from the master's edit buffer, as the ticket
            // is not stored yet.
            EXPECT_EQ(lineas->FieldByName("Ticket").AsInteger(), n);
            lineas->FieldByName("Articulo").SetAsString(QString("A%1").arg(i));
            lineas->Post();
        }
        EXPECT_EQ(lineas->RecordCount(), n + 1);
        tickets->Post();
    }
    EXPECT_GT(scrolls, 0);
    tickets->First();
    EXPECT_EQ(lineas->RecordCount(), 2);
    EXPECT_EQ(Recorrer(*lineas, "Articulo"), QStringList({"A0", "A1"}));
    tickets->Next();
    EXPECT_EQ(lineas->RecordCount(), 3);
    // While the controls are disabled the master moves to ticket 1 and the detail keeps the 3
    // lines of ticket 2. Enabling them again brings the detail up to date, with 2 lines.
    tickets->DisableControls();
    tickets->First();
    EXPECT_EQ(lineas->RecordCount(), 3) << "the detail waits while controls are disabled";
    tickets->EnableControls();
    EXPECT_EQ(lineas->RecordCount(), 2);
}

// Each handler writes its name to a shared list, so one comparison at the end checks both which
// events fire and in what order.
TEST_P(TablaTest, LosEventosLleganConElDataSetYUnAbortoSilencioDejaLaFilaEnEdicion) {
    auto t = Abrir("Colores");
    QStringList orden;
    t->OnNewRecord = [&](TDataSet& ds) {
        orden << "OnNewRecord";
        ds.FieldByName("Imagen").SetAsString("nueva.png");
    };
    t->BeforePost = [&](TDataSet& ds) {
        orden << "BeforePost";
        // Tipo 0 serves as the value to refuse. Abortar leaves by throwing EAbortar, which stops
        // the post before anything is written and reaches whoever called Post.
        if (ds.FieldByName("Tipo").AsInteger() == 0) Abortar();
    };
    t->AfterPost = [&](TDataSet&) { orden << "AfterPost"; };
    t->BeforeEdit = [&](TDataSet&) { orden << "BeforeEdit"; };
    t->AfterEdit = [&](TDataSet&) { orden << "AfterEdit"; };
    t->BeforeCancel = [&](TDataSet&) { orden << "BeforeCancel"; };
    t->AfterCancel = [&](TDataSet&) { orden << "AfterCancel"; };
    t->BeforeDelete = [&](TDataSet&) { orden << "BeforeDelete"; };
    t->AfterDelete = [&](TDataSet&) { orden << "AfterDelete"; };

    t->Append();
    EXPECT_EQ(t->FieldByName("Imagen").AsString(), "nueva.png");
    EXPECT_FALSE(t->Modified()) << "the new-record values alone do not make a change";
    t->FieldByName("Tipo").SetAsInteger(0);
    t->FieldByName("Nombre").SetAsString("Rojo");
    EXPECT_THROW(t->Post(), EAbortar);
    // After the abort the row is still being inserted with its values intact, so correcting Tipo
    // and posting again is enough.
    EXPECT_EQ(t->State(), dsInsert);
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Rojo");
    t->FieldByName("Tipo").SetAsInteger(7);
    t->Post();
    EXPECT_EQ(t->State(), dsBrowse);
    t->Edit();
    t->FieldByName("Nombre").SetAsString("Granate");
    t->Cancel();
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Rojo");
    // Handlers are plain assignable members: a copy can be kept, the member cleared and the copy
    // put back. The first Delete below then logs just "AfterDelete", the second one both events.
    auto borrar = t->BeforeDelete;
    t->BeforeDelete = nullptr;  // detached, then attached again
    t->Append();
    t->FieldByName("Tipo").SetAsInteger(8);
    t->Post();
    t->Delete();
    t->BeforeDelete = borrar;
    t->Delete();
    EXPECT_TRUE(t->IsEmpty());
    // "BeforePost" appears twice running because the first post was aborted, and for the same
    // reason that attempt has no "AfterPost".
    EXPECT_EQ(orden,
              QStringList({"OnNewRecord", "BeforePost", "BeforePost", "AfterPost", "BeforeEdit",
                           "AfterEdit", "BeforeCancel", "AfterCancel", "OnNewRecord", "BeforePost",
                           "AfterPost", "AfterDelete", "BeforeDelete", "AfterDelete"}));
}

// A repeated Tipo provokes the failure each time. The handler answers through its action argument,
// and may also change or cancel the row from inside the failing Post.
TEST_P(TablaTest, ElErrorDeGrabacionAbortaReintentaOCancelaDesdeDentro) {
    Colores({"Rojo"});
    auto t = Abrir("Colores");
    // The handler captures this by reference, so the test changes its answer between posts without
    // attaching another one.
    enum { Abortando, Reintentando, Cancelando } modo = Abortando;
    QList<int> codigos;
    t->OnPostError = [&](TDataSet& ds, const EErrorBD& e, AccionError& accion) {
        codigos << CodigoErrorBDE(e);
        switch (modo) {
            case Abortando:
                accion = AccionError::Abortar;
                break;
            case Reintentando:
                // The cause has to be corrected before asking for a retry; with Tipo still 1 the
                // same duplicate would come back.
                ds.FieldByName("Tipo").SetAsInteger(2);
                accion = AccionError::Reintentar;
                break;
            case Cancelando:
                // Cancelling here drops the new row while Post is still running. Post must cope
                // with that and end in browse state, still reporting the abort to the caller.
                ds.Cancel();
                accion = AccionError::Abortar;
                break;
        }
    };
    t->Append();
    t->FieldByName("Tipo").SetAsInteger(1);
    t->FieldByName("Nombre").SetAsString("Otro rojo");
    EXPECT_THROW(t->Post(), EAbortar);
    EXPECT_EQ(t->State(), dsInsert) << "the typed values stay for the user to correct";
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Otro rojo");
    modo = Reintentando;
    t->Post();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->FieldByName("Tipo").AsInteger(), 2);
    modo = Cancelando;
    t->Append();
    t->FieldByName("Tipo").SetAsInteger(2);
    EXPECT_THROW(t->Post(), EAbortar);
    EXPECT_EQ(t->State(), dsBrowse);
    // One code for each of the three failing posts. The retry adds none, because its second
    // attempt with Tipo 2 succeeds.
    EXPECT_EQ(codigos, QList<int>({9729, 9729, 9729}));
    EXPECT_EQ(t->RecordCount(), 2);
    // Without a handler the database error itself reaches the caller, with its category, code and
    // engine message, instead of EAbortar.
    t->OnPostError = nullptr;
    t->Append();
    t->FieldByName("Tipo").SetAsInteger(1);
    try {
        t->Post();
        FAIL() << "a duplicate key was posted";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Categoria(), CategoriaErrorBD::ViolacionClave);
        EXPECT_EQ(e.Codigo(), 9729);
        EXPECT_FALSE(e.MensajeMotor().isEmpty());
    }
}

// AntesDeEscribir runs inside the transaction that writes the row. Throwing from it refuses the
// post and leaves the cursor in edit state, with no transaction open.
TEST_P(TablaTest, AntesDeEscribirCorreEnLaTransaccionDeLaGrabacionYSuFalloLaDeshace) {
    auto t = Abrir("Colores");
    QList<bool> enTransaccion;
    t->AntesDeEscribir = [&](TDataSet& ds) {
        enTransaccion << base_->EnTransaccion();
        // What the check writes goes or stays with the row.
        Sql(QString("INSERT INTO %1 (%2, %3) VALUES (%4, 'del evento')")
                .arg(Q("Colores"), Q("Tipo"), Q("Nombre"))
                .arg(100 + ds.FieldByName("Tipo").AsInteger()));
        if (ds.FieldByName("Nombre").AsString() == "Prohibido")
            throw EErrorBD(CategoriaErrorBD::Validacion, "no se puede");
    };
    t->Append();
    t->FieldByName("Tipo").SetAsInteger(1);
    t->FieldByName("Nombre").SetAsString("Rojo");
    t->Post();
    t->Edit();
    t->Post();  // nothing changed: nothing written, no check
    t->Edit();
    t->FieldByName("Nombre").SetAsString("Prohibido");
    EXPECT_THROW(t->Post(), EErrorBD);
    EXPECT_EQ(t->State(), dsEdit);
    // Three posts but two calls: the one in the middle had no changes, so it did not reach the
    // check.
    EXPECT_EQ(enTransaccion, QList<bool>({true, true}));
    EXPECT_FALSE(base_->EnTransaccion());
    // The two rows are number 1, posted by the cursor, and number 101, written by the check during
    // that first post.
    EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM %1").arg(Q("Colores"))).toInt(), 2);
    EXPECT_EQ(
        Valor(QString("SELECT %1 FROM %2 WHERE %3 = 1").arg(Q("Nombre"), Q("Colores"), Q("Tipo")))
            .toString(),
        "Rojo");
}

// Tests the usual check-then-write race. The lock must be taken before the count and last until
// the transaction ends, or the second station could count before the first one's row is visible.
TEST_P(TablaTest, ElBloqueoSeparaDosEstacionesQueCompruebanYEscribenALaVez) {
    EXPECT_THROW(base_->BloquearEnTransaccion("prueba", 1), EErrorBD) << "outside a transaction";
    // Each station adds the line unless it sees it already: without the lock both would see
    // none and both would add it.
    std::string errores[2];
    // Both threads wait here once their connections are open, so the time spent connecting cannot
    // put them one after the other by chance.
    std::latch salida(2);
    auto comprobarYEscribir = [&](int k) {
        try {
            // The session is created inside the thread because a Qt SQL connection may be used
            // just from the thread that made it.
            TSesion s;
            TBaseDatos* b = NuevaBase(s, "Nadrel");
            salida.arrive_and_wait();
            b->EnTransaccionPropia([&] {
                b->BloquearEnTransaccion("prueba", 7);
                QSqlQuery q(b->Conexion());
                q.exec(QString("SELECT COUNT(*) FROM %1 WHERE %2 = 'UNA'")
                           .arg(Citar(GetParam(), "Lineas"), Citar(GetParam(), "Articulo")));
                q.next();
                const bool hay = q.value(0).toInt() > 0;
                // Releases the result set, so that no read is left pending on this connection when
                // it writes.
                q.finish();
                // Widens the gap between check and write. Without a working lock the other station
                // would almost surely count zero during these 150 ms.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                if (!hay) {
                    b->EjecutarDirecto(
                        QString("INSERT INTO %1 (%2) VALUES ('UNA')")
                            .arg(Citar(GetParam(), "Lineas"), Citar(GetParam(), "Articulo")),
                        {});
                }
            });
        } catch (const std::exception& e) {
            // An exception that leaves a std::thread function ends the whole program, so its text
            // is kept and checked after the join. Each thread writes its own slot, which needs no
            // mutex.
            errores[k] = e.what();
        }
    };
    std::thread a(comprobarYEscribir, 0), c(comprobarYEscribir, 1);
    a.join();
    c.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM %1").arg(Q("Lineas"))).toInt(), 1);
}

// Goes through the rules a field applies when it is given a value: texts that are too long get
// cut, while numbers out of range or unreadable are refused with a message naming the field.
TEST_P(TablaTest, LosCamposCortanTextosRefusanFueraDeRangoYGuardanNuloElTextoVacio) {
    auto t = Abrir("Lineas");
    auto art = Abrir("Articulos");
    EXPECT_TRUE(t->FieldByName("LINEA").ReadOnly()) << "case is ignored; auto-increment read-only";
    t->Append();
    TCampo& desc = t->FieldByName("Descripcion");
    // The field keeps 20 characters. They are counted as characters and not as UTF-8 bytes, since
    // the ó takes up one place.
    desc.SetAsString("Una descripción demasiado larga");
    EXPECT_EQ(desc.AsString(), "Una descripción dema");
    try {
        // Must be refused, not wrapped: forced into 16 bits, 40000 would turn into -25536.
        t->FieldByName("Almacen").SetAsInteger(40000);
        FAIL() << "a 16-bit field took 40000";
    } catch (const EErrorConversion& e) {
        EXPECT_EQ(e.Mensaje(),
                  "40000 está fuera del intervalo del campo Almacen (de -32768 a 32767)");
    }
    EXPECT_THROW(t->FieldByName("Cantidad").SetAsString("abc"), EErrorConversion);
    try {
        t->FieldByName("Almacen").SetAsString("uno");
        FAIL() << "a 16-bit field took a text";
    } catch (const EErrorConversion& e) {
        EXPECT_EQ(e.Mensaje(), "«uno» no es un número entero válido para el campo Almacen");
    }
    EXPECT_THROW(t->FieldByName("Linea").SetAsInteger(5), EErrorConversion);
    // Numbers use a decimal comma and dates put the day first, so 05/12/2024 below is the 5th of
    // December.
    t->FieldByName("Cantidad").SetAsString("2,5");
    EXPECT_DOUBLE_EQ(t->FieldByName("Cantidad").AsFloat(), 2.5);
    t->FieldByName("Fecha").SetAsString("05/12/2024");
    EXPECT_EQ(t->FieldByName("Fecha").AsDate(), QDate(2024, 12, 5));
    t->FieldByName("Articulo").SetAsString("");
    t->FieldByName("Ticket").SetAsInteger(3);
    t->Post();
    // The number given by the database is read back into the row after the post.
    EXPECT_GT(t->FieldByName("Linea").AsInteger(), 0);
    EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL AND %3 = '2024-12-05'")
                        .arg(Q("Lineas"), Q("Articulo"), Q("Fecha")))
                  .toInt(),
              1);
    // Writing outside an edit is an error of the cursor's state, not of the value, hence EErrorBD
    // and not EErrorConversion.
    EXPECT_THROW(t->FieldByName("Cantidad").SetAsFloat(1), EErrorBD) << "not in edit";
    t->Edit();
    t->FieldByName("Cantidad").SetAsFloat(3);
    // OldValue keeps what the row held when the edit began, whatever has been assigned since.
    EXPECT_DOUBLE_EQ(t->FieldByName("Cantidad").OldValue().toDouble(), 2.5);
    t->Cancel();

    art->Append();
    TCampo& precio = art->FieldByName("Precio");
    precio.SetMaxValue(100);
    EXPECT_THROW(precio.SetAsFloat(100.5), EErrorConversion);
    try {
        precio.SetAsFloat(1234.5);
        FAIL();
    } catch (const EErrorConversion& e) {
        EXPECT_EQ(e.Mensaje(),
                  "1234,5 no es un valor válido para el campo Precio. El máximo es 100");
    }
    // Both refused prices left the field as it was, which in a new row means NULL.
    EXPECT_TRUE(precio.IsNull());
    precio.SetMaxValue(std::nullopt);
    precio.SetAsFloat(1234.5);
    precio.SetDisplayFormat("#,##0.00");
    EXPECT_EQ(precio.DisplayText(), "1.234,50");
    // The handler replaces the display format too: the thousands point of "1.234,50" is gone. It
    // serves both DisplayText and Text, and the flag tells it which of them is asking.
    precio.OnGetText = [](TCampo& c, QString& texto, bool display) {
        texto = (display ? "€ " : "") + c.AsString();
    };
    EXPECT_EQ(precio.DisplayText(), "€ 1234,5");
    EXPECT_EQ(precio.Text(), "1234,5");
    // With this handler attached, SetText leaves the storing to it: the typed 10 is halved and 5
    // is kept.
    precio.OnSetText = [](TCampo& c, const QString& texto) { c.SetAsFloat(texto.toDouble() / 2); };
    precio.SetText("10");
    EXPECT_DOUBLE_EQ(precio.AsFloat(), 5);
    TCampo& ref = art->FieldByName("Referencia");
    // The mask takes up to five digits. A letter or a sixth digit is refused, while a shorter text
    // such as "123" is accepted.
    ref.SetEditMask("99999;0;_");
    EXPECT_THROW(ref.SetText("12a"), EErrorConversion);
    EXPECT_THROW(ref.SetText("123456"), EErrorConversion);
    ref.SetText("123");
    int validados = 0;
    // The handler already sees the new value through the field, and throwing puts the previous one
    // back. It is attached after "123" was set, so the count is 1.
    ref.OnValidate = [&](TCampo& c) {
        ++validados;
        if (c.AsString() == "666") throw EErrorConversion("no");
    };
    EXPECT_THROW(ref.SetAsString("666"), EErrorConversion);
    EXPECT_EQ(ref.AsString(), "123") << "a refused value leaves the old one";
    EXPECT_EQ(validados, 1);
    // For a numeric field an empty text means no value; it is neither zero nor a conversion error.
    art->FieldByName("Almacen").SetAsString("");
    EXPECT_TRUE(art->FieldByName("Almacen").IsNull());
    art->Post();
    EXPECT_EQ(t->FieldByName("Almacen").DisplayLabel(), "Almacen");
}

TEST_P(TablaTest, UnRequeridoSinValorLlegaAlErrorDeGrabacionYElDefectoDeLaTablaSeAplica) {
    auto u = Abrir("Fich020");
    u->FieldByName("Codigo").SetRequired(true);
    u->Append();
    u->FieldByName("Nombre").SetAsString("Sin código");
    CategoriaErrorBD vista = CategoriaErrorBD::Otro;
    // Starts from another category so that Requerido can come just from the handler. The action is
    // left as received, and the database error then goes on to the caller.
    u->OnPostError = [&](TDataSet&, const EErrorBD& e, AccionError&) { vista = e.Categoria(); };
    EXPECT_THROW(u->Post(), EErrorBD);
    EXPECT_EQ(vista, CategoriaErrorBD::Requerido);
    u->FieldByName("Codigo").SetAsString("01");
    u->Post();
    // Activo was never assigned: the 0 is the table's own default, visible in the cursor once the
    // row is posted.
    EXPECT_EQ(u->FieldByName("Activo").AsInteger(), 0);
    EXPECT_FALSE(u->FieldByName("Activo").IsNull());
}

// The warehouse code is seeded as text in one table and as a number in the other, so the lookup
// has to match '12' with 12 by value.
TEST_P(TablaTest, LasBusquedasComparanPorValorYLosCalculadosSeHacenPorFila) {
    Sql(QString("INSERT INTO %1 (%2, %3) VALUES ('1', 'Central'), ('12', 'Norte')")
            .arg(Q("Almacen"), Q("Codigo"), Q("Desc")));
    Sql(QString("INSERT INTO %1 (%2, %3, %4, %5) VALUES ('CAM', 'Camisa', 2.5, 1), "
                "('PAN', 'Pantalón', 4, 12), ('TRJ', 'Traje', 10, NULL)")
            .arg(Q("Articulos"), Q("Referencia"), Q("Articulo"), Q("Precio"), Q("Almacen")));
    auto almacen = Abrir("Almacen");
    auto art = std::make_unique<TTabla>(base_);
    art->SetTableName("Articulos.db");
    // The four parts are the data set searched, the key field in this table, the key field in the
    // other one and the field to show. Like the calculated field, it is added before Open.
    art->AnadirBusqueda("NomAlmacen", TipoCampo::Alfa, 50,
                        {almacen.get(), "Almacen", "Codigo", "Desc"});
    art->AnadirCalculado("Doble", TipoCampo::Numero);
    // A calculated field can be written from inside this event; the same assignment made from
    // outside is refused further down.
    art->OnCalcFields = [](TDataSet& ds) {
        ds.FieldByName("Doble").SetAsFloat(ds.FieldByName("Precio").AsFloat() * 2);
    };
    art->Open();
    QStringList almacenes, dobles;
    for (art->First(); !art->Eof(); art->Next()) {
        almacenes << art->FieldByName("NomAlmacen").AsString();
        dobles << art->FieldByName("Doble").AsString();
    }
    // The third article has no warehouse, which gives an empty text instead of an error or the
    // previous row's name.
    EXPECT_EQ(almacenes, QStringList({"Central", "Norte", ""}));
    EXPECT_EQ(dobles, QStringList({"5", "8", "20"}));
    art->First();
    art->Edit();
    art->FieldByName("Precio").SetAsFloat(3);
    EXPECT_EQ(art->FieldByName("Doble").AsFloat(), 6) << "recalculated while editing";
    // Changing the key during an edit renews the lookup at once, before any post.
    art->FieldByName("Almacen").SetAsInteger(12);
    EXPECT_EQ(art->FieldByName("NomAlmacen").AsString(), "Norte");
    EXPECT_THROW(art->FieldByName("Doble").SetAsFloat(1), EErrorConversion);
    art->Cancel();
}

TEST_P(TablaTest, RefrescarMantieneLaFilaYMuestraLoDeOtraEstacion) {
    Colores({"Azul", "Negro", "Rojo"});
    auto t = Abrir("Colores");
    // Puts the cursor on Tipo 2, the row that the other station will change and later delete.
    t->Next();
    TSesion otra;
    TBaseDatos* b = NuevaBase(otra, "Nadrel");
    // Declared after its session, so it is destroyed before it.
    TTabla t2(b);
    t2.SetTableName("COLORES.DB");
    t2.Open();
    ASSERT_TRUE(t2.Locate("Tipo", {2}));
    t2.Edit();
    t2.FieldByName("Nombre").SetAsString("Negro mate");
    t2.Post();
    t2.Append();
    t2.FieldByName("Tipo").SetAsInteger(9);
    t2.Post();
    // The cursor goes on showing the row as it was read; another station's changes appear with
    // Refresh.
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Negro");
    t->Refresh();
    EXPECT_EQ(t->FieldByName("Nombre").AsString(), "Negro mate");
    // The three seeded rows plus number 9, added by the other station.
    EXPECT_EQ(t->RecordCount(), 4);
    ASSERT_TRUE(t2.Locate("Tipo", {2}));
    t2.Delete();
    t->Refresh();
    EXPECT_EQ(t->FieldByName("Tipo").AsInteger(), 3) << "the next row takes the place";
}

// Edit takes no lock, so two stations can edit the same row at once. The conflict shows at Post,
// where the first to write wins.
TEST_P(TablaTest, UnaEdicionSobreUnaFilaCambiadaPorOtraEstacionSeRechaza) {
    Colores({"Azul"});
    auto t = Abrir("Colores");
    TSesion otra;
    TBaseDatos* b = NuevaBase(otra, "Nadrel");
    TTabla t2(b);
    t2.SetTableName("Colores");
    t2.Open();
    t->Edit();
    t2.Edit();
    // The other station changes a different column from the one edited here, and the post is still
    // refused: the comparison covers more than the edited fields.
    t2.FieldByName("Imagen").SetAsString("b.png");
    t2.Post();
    t->FieldByName("Nombre").SetAsString("Celeste");
    try {
        t->Post();
        FAIL() << "another station's change was overwritten";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Categoria(), CategoriaErrorBD::CambiadoPorOtro);
        EXPECT_EQ(e.Mensaje(), " El registro ha sido modificado por otro usuario ");
    }
    // The refused edit stays open with its values. Posting again would still start from the old
    // row, so the way out is to cancel and edit anew.
    EXPECT_EQ(t->State(), dsEdit);
    t->Cancel();
    t->Edit();  // the edit starts again from what is stored now
    EXPECT_EQ(t->FieldByName("Imagen").AsString(), "b.png");
    t->FieldByName("Nombre").SetAsString("Celeste");
    t->Post();
    // A row deleted meanwhile is refused too.
    ASSERT_TRUE(t2.Locate("Tipo", {1}));
    // The edit has to begin before the other station deletes, so that Post is the step that meets
    // the missing row.
    t->Edit();
    t2.Delete();
    t->FieldByName("Nombre").SetAsString("Cian");
    try {
        t->Post();
        FAIL() << "a deleted row was posted";
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), " El registro ha sido borrado por otro usuario ");
    }
}

TEST_P(TablaTest, UnaFilaConTextoVacioEscritoFueraDelProgramaSePuedeEditar) {
    // The program stores an empty text as NULL, but rows written by other means may hold ''.
    Sql("INSERT INTO " + Q("Colores") + " (" + Q("Tipo") + ", " + Q("Nombre") + ", " + Q("Imagen") +
        ") VALUES (1, 'Azul', '')");
    auto t = Abrir("Colores");
    // The stored '' reads as NULL. When Post compares the row with what was read, it must not take
    // that difference for another station's change.
    EXPECT_TRUE(t->FieldByName("Imagen").IsNull());
    t->Edit();
    t->FieldByName("Nombre").SetAsString("Celeste");
    t->Post();
    EXPECT_EQ(Valor("SELECT " + Q("Nombre") + " FROM " + Q("Colores")).toString(), "Celeste");
}

// Two connections draw 1000 values each from one stored counter, which starts at 1233. Reading and
// adding in separate steps without protection would hand out the same number twice.
TEST_P(TablaTest, UnContadorSacadoDesdeDosConexionesDaValoresDistintos) {
    Sql(QString("INSERT INTO %1 (%2, %3) VALUES (27, 1233)")
            .arg(Q("Config"), Q("Cod"), Q("Numerico")));
    std::vector<qint64> valores[2];
    std::string errores[2];
    auto sacar = [&](int k) {
        try {
            TSesion s;
            TBaseDatos* b = NuevaBase(s, "Nadrel");
            for (int i = 0; i < 1000; ++i)
                valores[k].push_back(b->SiguienteContador("CONFIG.DB", "Numerico", "Cod", 27));
        } catch (const std::exception& e) {
            errores[k] = e.what();
        }
    };
    std::thread a(sacar, 0), c(sacar, 1);
    a.join();
    c.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    std::set<qint64> todos(valores[0].begin(), valores[0].end());
    todos.insert(valores[1].begin(), valores[1].end());
    // Taken together, the three checks also rule out gaps: from 1234 to 3233 there are exactly
    // 2000 numbers.
    EXPECT_EQ(todos.size(), 2000u);
    EXPECT_EQ(*todos.begin(), 1234);
    EXPECT_EQ(*todos.rbegin(), 3233);
    // A missing counter row is an error; it is not created on the way.
    EXPECT_THROW(base_->SiguienteContador("Config", "Numerico", "Cod", 99), EErrorBD);
    EXPECT_THROW(base_->SiguienteContador("Config; DROP", "Numerico", "Cod", 27), EErrorBD);
}

// Inserting a seed again reports false instead of failing on the duplicate key, so start-up code
// can repeat it.
TEST_P(TablaTest, LaSemillaToleraOtraIgualYLosNombresDeFueraSeCompruebanEnElCatalogo) {
    EXPECT_TRUE(base_->InsertarSemilla("FICH020.DB", {{"Codigo", "01"}, {"Nombre", "Supervisor"}}));
    EXPECT_FALSE(base_->InsertarSemilla("Fich020", {{"Codigo", "01"}, {"Nombre", "Supervisor"}}));
    EXPECT_EQ(base_->Tabla("colores.db"), base_->Tabla("COLORES.DB"));
    EXPECT_NE(base_->Tabla("Colores"), nullptr);
    // An unknown table gives a null pointer here, whereas NombreSql throws for an unknown column.
    // Callers of Tabla have to test the result.
    EXPECT_EQ(base_->Tabla("Colores2.DB"), nullptr);
    // Returns the name quoted and in the catalogue's own spelling, whatever case was asked for.
    EXPECT_EQ(base_->NombreSql("tickets.db", "NOMBRE"), Q("Nombre"));
    EXPECT_THROW(base_->NombreSql("Tickets", "Nombre\"; --"), EErrorBD);
    TTabla t(base_);
    // Setting an unknown name is accepted; the failure comes with Open, which leaves the cursor
    // closed.
    t.SetTableName("NoExiste.DB");
    try {
        t.Open();
        FAIL();
    } catch (const EErrorBD& e) {
        EXPECT_EQ(e.Categoria(), CategoriaErrorBD::NoAbre);
    }
    EXPECT_FALSE(t.Active());
}

TEST_P(TablaTest, VaciarYCopiarTablasConYSinEvento) {
    Colores({"Azul", "Negro", "Rojo"});
    auto t = Abrir("Colores");
    auto lineas = Abrir("Lineas");
    // Copying goes through the destination cursor, so its OnNewRecord runs and the value it sets
    // is still there after the copy.
    lineas->OnNewRecord = [](TDataSet& ds) { ds.FieldByName("Descripcion").SetAsString("fija"); };
    CopiarTabla(*t, *lineas);
    EXPECT_EQ(lineas->RecordCount(), 3);
    lineas->First();
    EXPECT_EQ(lineas->FieldByName("Descripcion").AsString(), "fija");
    int antes = 0;
    t->BeforeDelete = [&](TDataSet&) { ++antes; };
    // True empties the table with BeforeDelete detached and attaches it again afterwards. With
    // false, as below, the event runs for the rows and may refuse.
    VaciarDataSet(*t, true);
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(antes, 0);
    ASSERT_TRUE(t->BeforeDelete) << "attached again";
    int borradas = 0;
    lineas->BeforeDelete = [&](TDataSet&) {
        // Fails on the second row, when one has already been deleted. Finding all 3 afterwards
        // shows that the emptying is a single transaction.
        if (++borradas == 2) throw EErrorBD(CategoriaErrorBD::Otro, "no");
    };
    EXPECT_THROW(VaciarDataSet(*lineas, false), EErrorBD);
    EXPECT_EQ(lineas->RecordCount(), 3) << "rolled back";
    // An exception that is not a database error has no code and gives -1.
    EXPECT_EQ(CodigoErrorBDE(std::runtime_error("x")), -1);
}

TEST_P(TablaTest, CerrarLaSesionCierraCadaDataSetYElPropietarioLosListaEnOrden) {
    // Owns both cursors through Qt's parent link, so they are deleted with it and need no delete
    // here.
    QObject modulo;
    auto* a = new TTabla(base_, &modulo);
    auto* b = new TTabla(base_, &modulo);
    a->SetTableName("Colores");
    b->SetTableName("Tickets");
    a->Open();
    b->Open();
    EXPECT_EQ(TDataSet::DataSetsDe(&modulo), QList<TDataSet*>({a, b}));
    EXPECT_EQ(sesion_->DataSets(), QList<TDataSet*>({a, b}));
    QSignalSpy estado(a, &TDataSet::EstadoCambiado);
    // State signals are held back while the controls are disabled: closing emits nothing, and
    // enabling them sends a single one.
    a->DisableControls();
    a->Close();
    EXPECT_EQ(estado.count(), 0);
    a->EnableControls();
    EXPECT_EQ(estado.count(), 1);
    a->Open();
    sesion_->Cerrar();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_FALSE(base_->Conectado());
    // Closing the session does not use up the cursor. It keeps its table name and opens again once
    // the database is reconnected.
    base_->Conectar(Parametros());
    a->Open();
    EXPECT_TRUE(a->Active());
}

}  // namespace prueba_bd
