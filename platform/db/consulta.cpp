/*
 * Runs a SQL text with :parameters and %macros and serves its result to the base dataset as
 * numbered rows. SetSQL finds the parameters, TextoFinal turns the text into what the engine
 * receives, and Ejecutar holds the result, as a temporary table on SQLite and as a server cursor
 * otherwise. A row's id is its ordinal, counted from 0, so a window is read by Situarse to an
 * ordinal and then Leer. leidas_ must agree with the cursor's place, which is why the readers go
 * through Situarse first. Filters are applied in Leer, row by row, and not in the SQL.
 */
#include "platform/db/consulta.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>

#include "platform/db/base_datos.h"
#include "platform/db/valores_sql.h"

namespace {

EErrorBD ErrorOtro(const QString& m) { return EErrorBD(CategoriaErrorBD::Otro, m); }

// Digits and accented letters count too, so ":Año2" is one name. SetSQL and TextoFinal must share
// this test, or a name found by one would be cut differently by the other.
bool EsLetra(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// An autoincrement key and an integer column of the same name count as one type for TipoDeColumna.
// The result field is then a plain Entero, without the read-only mark that CrearCampoDatos puts on
// Autoinc.
TipoCampo Comparable(TipoCampo t) { return t == TipoCampo::Autoinc ? TipoCampo::Entero : t; }

// The names of the open results (server cursors, copied rows), unique in the program.
QString NombreResultado(const char* prefijo) {
    // Both prefixes share this counter, which gives 1 first; being atomic, it never hands the same
    // number to two threads.
    static std::atomic<int> contador{0};
    return QStringLiteral("%1%2").arg(QLatin1String(prefijo)).arg(++contador);
}

// SQLite names a repeated column of a copied result "Ticket:1"; the plain result names both
// "Ticket", and so must the fields.
QSqlRecord SinSufijosDeCopia(QSqlRecord r) {
    static const QRegularExpression sufijo(QStringLiteral(":[0-9]+$"));
    for (int i = 0; i < r.count(); ++i) {
        // field() gives a copy, so the renamed field has to be put back with replace(). The names
        // may now repeat; CrearCamposResultado tells them apart again.
        QSqlField f = r.field(i);
        if (!f.name().contains(sufijo)) continue;
        f.setName(f.name().remove(sufijo));
        r.replace(i, f);
    }
    return r;
}

}  // namespace

TConsulta::TConsulta(TBaseDatos* base, QObject* propietario) : TDataSet(base, propietario) {}

// The release happens here because, once ~TDataSet runs, a virtual call would no longer reach this
// class.
TConsulta::~TConsulta() { LiberarCursor(); }

void TConsulta::SetSQL(const QString& sql) {
    // An open result belongs to the old text, so it is closed before the text changes.
    if (Active()) Close();
    sql_ = sql;
    // The parameters of the new text; those of the same name keep their values.
    QStringList nombres;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Quoted text is skipped so that a colon inside it, as in '12:30', starts no parameter. A
        // doubled quote needs no special case: 'a''b' is read as two literals side by side. An
        // unclosed quote takes the rest of the text.
        if (c == '\'' || c == '"') {
            const int fin = sql.indexOf(c, i + 1);
            i = fin < 0 ? sql.size() : fin;
        } else if (c == '-' && sql.mid(i, 2) == "--") {
            const int fin = sql.indexOf('\n', i);
            i = fin < 0 ? sql.size() : fin;
        } else if (c == ':' && i + 1 < sql.size()) {
            // A double colon is a PostgreSQL cast: "x::date" has no parameter called "date".
            if (sql[i + 1] == ':') {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < sql.size() && EsLetra(sql[j])) ++j;
            // A colon with no name after it gives j == i + 1 and is left as ordinary text.
            if (j > i + 1) nombres << sql.mid(i + 1, j - i - 1);
            i = j - 1;
        }
    }
    std::list<TParametro> nuevos;
    for (const QString& n : nombres) {
        // Names are compared without case, so ":Desde ... :desde" gives one parameter, spelled as
        // it was first written.
        const bool repetido = std::any_of(nuevos.begin(), nuevos.end(), [&](const TParametro& p) {
            return p.Name().compare(n, Qt::CaseInsensitive) == 0;
        });
        if (repetido) continue;
        auto viejo = std::find_if(parametros_.begin(), parametros_.end(), [&](const TParametro& p) {
            return p.Name().compare(n, Qt::CaseInsensitive) == 0;
        });
        nuevos.push_back(viejo != parametros_.end() ? *viejo : TParametro(n));
    }
    // The old list is destroyed, even for names whose values were copied over, so a reference
    // taken earlier from ParamByName must not be used after this.
    parametros_ = std::move(nuevos);
}

QStringList TConsulta::Params() const {
    QStringList r;
    for (const TParametro& p : parametros_) r << p.Name();
    return r;
}

TParametro& TConsulta::ParamByName(const QString& nombre) {
    for (TParametro& p : parametros_) {
        if (p.Name().compare(nombre, Qt::CaseInsensitive) == 0) return p;
    }
    throw ErrorOtro(
        QStringLiteral("La consulta %1 no tiene el parámetro %2").arg(objectName(), nombre));
}

void TConsulta::DefinirMacro(const QString& nombre, const QStringList& permitidos,
                             const QString& defecto) {
    // With {"ASC", "DESC"} and no default the value is "ASC". With no default and an empty list it
    // is the empty text.
    Macro m{nombre, permitidos, defecto.isEmpty() ? permitidos.value(0) : defecto};
    // A default outside the list joins it, so that SetMacro can return to it later.
    if (!m.permitidos.contains(m.valor)) m.permitidos << m.valor;
    for (Macro& viejo : macros_) {
        if (viejo.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            // Defining a macro again replaces its list and also drops the value set before.
            viejo = m;
            return;
        }
    }
    macros_ << m;
}

void TConsulta::SetMacro(const QString& nombre, const QString& valor) {
    for (Macro& m : macros_) {
        if (m.nombre.compare(nombre, Qt::CaseInsensitive) != 0) continue;
        // The name ignores case but the value must match exactly. This check matters because
        // TextoFinal writes the value into the SQL as it is, without quoting. The change shows
        // only when the text is next run.
        if (!m.permitidos.contains(valor)) {
            throw ErrorOtro(QStringLiteral("Valor no permitido para %%1: «%2»").arg(nombre, valor));
        }
        m.valor = valor;
        return;
    }
    throw ErrorOtro(
        QStringLiteral("La consulta %1 no tiene la macro %2").arg(objectName(), nombre));
}

TCampo& TConsulta::DefinirCampo(const QString& nombre, TipoCampo tipo, int tamano) {
    if (Active()) throw ErrorOtro(QStringLiteral("%1 está abierta").arg(objectName()));
    // The fields of an earlier result go; the declared ones stay first.
    QuitarCamposDatos(declarados_);
    camposResultado_ = false;
    for (int i = 0; i < declarados_; ++i) {
        // Declaring the same name again returns the existing field; the new type and size are not
        // applied.
        if (CampoDatos(i)->FieldName().compare(nombre, Qt::CaseInsensitive) == 0)
            return *CampoDatos(i);
    }
    CrearCampoDatos(CampoDef{nombre, tipo, tamano});
    // CrearCampoDatos put the field at the end of the data fields, which is position declarados_
    // because the result's fields were removed above.
    return *CampoDatos(declarados_++);
}

QString TConsulta::TextoFinal(QVariantList* valores, bool enLinea) const {
    // Walks the text with the same rules for quotes, comments and casts as SetSQL. With enLinea
    // the values become literals and valores may be null; otherwise each parameter becomes '?' and
    // valores must be given.
    const Motor motor = Database()->MotorBD();
    QSqlDriver* driver = Database()->Conexion().driver();
    QString r;
    r.reserve(sql_.size());
    for (int i = 0; i < sql_.size(); ++i) {
        const QChar c = sql_[i];
        if (c == '\'' || c == '"') {
            int fin = sql_.indexOf(c, i + 1);
            // An unclosed quote ends at the last character, so the piece copied is the rest of the
            // text.
            if (fin < 0) fin = sql_.size() - 1;
            r += sql_.mid(i, fin - i + 1);
            i = fin;
        } else if (c == '-' && sql_.mid(i, 2) == "--") {
            int fin = sql_.indexOf('\n', i);
            if (fin < 0) fin = sql_.size() - 1;
            r += sql_.mid(i, fin - i + 1);
            i = fin;
        } else if (c == ':' && i + 1 < sql_.size() && sql_[i + 1] == ':') {
            r += QStringLiteral("::");
            // Both colons are consumed together, or the second would be taken as the start of a
            // parameter.
            ++i;
        } else if ((c == ':' || c == '%') && i + 1 < sql_.size() && EsLetra(sql_[i + 1])) {
            int j = i + 1;
            while (j < sql_.size() && EsLetra(sql_[j])) ++j;
            const QString nombre = sql_.mid(i + 1, j - i - 1);
            i = j - 1;
            // Outside quotes, '%' followed directly by a letter, digit or underscore is a macro;
            // LIKE 'A%' was already copied with its quotes above.
            if (c == '%') {
                auto m = std::find_if(macros_.begin(), macros_.end(), [&](const Macro& x) {
                    return x.nombre.compare(nombre, Qt::CaseInsensitive) == 0;
                });
                if (m == macros_.end()) {
                    throw ErrorOtro(QStringLiteral("La macro %%1 no está definida").arg(nombre));
                }
                // The macro's value is not scanned again, so a ":name" inside it would not be
                // replaced.
                r += m->valor;
                continue;
            }
            const TParametro& p = const_cast<TConsulta*>(this)->ParamByName(nombre);
            const QVariant v = ValoresSql::HaciaSql(motor, p.Tipo(), p.Value());
            if (enLinea) {
                // The driver writes the value as a literal with its own quoting.
                QSqlField f(QString(), v.metaType());
                f.setValue(v);
                // A cleared field makes the driver write NULL instead of an empty literal.
                if (!v.isValid() || v.isNull()) f.clear();
                r += driver->formatValue(f);
            } else {
                r += '?';
                // One value is added for each '?', in order of appearance. A parameter used twice
                // is listed once by Params() but adds two values here, which keeps the positions
                // right for bindValue.
                valores->append(v);
            }
        } else {
            r += c;
        }
    }
    return r;
}

TipoCampo TConsulta::TipoDeColumna(const QString& nombre, const QSqlField& f) const {
    if (const QList<TablaDef>* tablas = Database()->Tablas()) {
        std::optional<TipoCampo> tipo;
        bool unico = true;
        for (const TablaDef& t : *tablas) {
            const CampoDef* c = t.Campo(nombre);
            if (!c) continue;
            // Tables that disagree make the name ambiguous: if "Codigo" is Alfa in one and Entero
            // in another, the catalogue is not used and the type the driver reports decides.
            if (tipo && *tipo != Comparable(c->tipo)) unico = false;
            tipo = Comparable(c->tipo);
        }
        if (tipo && unico) return *tipo;
    }
    switch (f.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            return TipoCampo::Entero;
        case QMetaType::Double:
        case QMetaType::Float:
            return TipoCampo::Numero;
        case QMetaType::Bool:
            return TipoCampo::Logico;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return TipoCampo::Fecha;
        case QMetaType::QTime:
            return TipoCampo::Hora;
        default:
            return TipoCampo::Alfa;
    }
}

void TConsulta::CrearCamposResultado(const QSqlRecord& r) {
    if (camposResultado_) return;
    const int declarados = declarados_;
    // columnas[i] is the result column that feeds data field i. The declared fields come first and
    // start at -1, meaning not found yet.
    QVector<int> columnas(declarados, -1);
    QStringList vistos;
    for (int col = 0; col < r.count(); ++col) {
        QString nombre = r.fieldName(col);
        // PostgreSQL answers in lower case: the catalogue's spelling comes back.
        if (const QList<TablaDef>* tablas = Database()->Tablas()) {
            for (const TablaDef& t : *tablas) {
                if (const CampoDef* c = t.Campo(nombre)) {
                    nombre = c->nombre;
                    break;
                }
            }
        }
        QString unico = nombre;
        // Repeated names get a number: Ticket, Ticket, Ticket become Ticket, Ticket_1, Ticket_2.
        for (int n = 1; vistos.contains(unico, Qt::CaseInsensitive); ++n) {
            unico = QStringLiteral("%1_%2").arg(nombre).arg(n);
        }
        vistos << unico;
        bool declarado = false;
        for (int i = 0; i < declarados; ++i) {
            // A declared field takes its column wherever it stands in the result. It keeps its
            // declared type and hooks, and no second field is created.
            if (columnas[i] < 0 &&
                CampoDatos(i)->FieldName().compare(unico, Qt::CaseInsensitive) == 0) {
                columnas[i] = col;
                declarado = true;
                break;
            }
        }
        if (declarado) continue;
        CrearCampoDatos(CampoDef{unico, TipoDeColumna(unico, r.field(col)), 0});
        // Fields are created at the end of the data fields and columns are appended here in step,
        // so both lists keep the same index.
        columnas << col;
    }
    for (int i = 0; i < declarados; ++i) {
        if (columnas[i] < 0) {
            // The fields just created are dropped so that a failed opening leaves only the
            // declared ones.
            QuitarCamposDatos(declarados);
            throw EErrorBD(CategoriaErrorBD::DefinicionDistinta,
                           QStringLiteral("La consulta %1 no da el campo %2")
                               .arg(objectName(), CampoDatos(i)->FieldName()));
        }
    }
    columnaDeCampo_ = columnas;
    camposResultado_ = true;
}

void TConsulta::Ejecutar() {
    // Frees the previous result first, since Reabrir comes here with one still open.
    LiberarCursor();
    QSqlDatabase db = Database()->Conexion();
    leidas_ = 0;
    agotada_ = false;
    q_ = std::make_unique<QSqlQuery>(db);
    if (Database()->MotorBD() == Motor::SQLite) {
        // The rows are copied into a table of this connection, as PostgreSQL keeps them for its
        // cursor: a statement left open between windows would keep its read snapshot, hiding
        // what other stations post and refusing every write of this station meanwhile.
        QVariantList valores;
        const QString texto = TextoFinal(&valores, false);
        const QString copia = NombreResultado("veltlav_q");
        if (!q_->prepare(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(copia, texto))) {
            throw EErrorBD::DesdeSql(q_->lastError(), objectName());
        }
        for (int i = 0; i < valores.size(); ++i) q_->bindValue(i, valores[i]);
        if (!q_->exec()) throw EErrorBD::DesdeSql(q_->lastError(), objectName());
        // The name is kept only once the table exists, so LiberarCursor has nothing to drop after
        // a failed creation.
        copia_ = copia;
        q_->setForwardOnly(true);
        if (!q_->prepare(QStringLiteral("SELECT * FROM temp.%1 WHERE rowid > ? ORDER BY rowid "
                                        "LIMIT ?")
                             .arg(copia_))) {
            throw EErrorBD::DesdeSql(q_->lastError(), objectName());
        }
        // The first row shows the type of a column that has none declared, such as a sum.
        TraerVentana(1);
        CrearCamposResultado(SinSufijosDeCopia(q_->record()));
        // Only the column names and types were wanted. leidas_ is still 0, so the first window
        // reads this row again.
        q_->finish();
        return;
    }
    // A server cursor: the rows stay on the server and come a window at a time, and the
    // connection stays free for the other datasets meanwhile.
    cursor_ = NombreResultado("veltlav_c");
    const QString texto = TextoFinal(nullptr, true);
    // SCROLL allows Situarse to go back, and WITH HOLD keeps the cursor after its transaction
    // ends. The parameters are already literals in the text, so there is nothing to bind.
    if (!q_->exec(
            QStringLiteral("DECLARE %1 SCROLL CURSOR WITH HOLD FOR %2").arg(cursor_, texto))) {
        const QSqlError e = q_->lastError();
        cursor_.clear();
        throw EErrorBD::DesdeSql(e, objectName());
    }
    // Fetching 0 rows before the first one gives the column description without moving the cursor.
    TraerVentana(0);
    CrearCamposResultado(q_->record());
    q_->finish();
}

void TConsulta::TraerVentana(int n) {
    bool ok;
    if (!cursor_.isEmpty()) {
        ok = q_->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(n).arg(cursor_));
    } else {
        // Rows in the copy are numbered from 1 and ordinals from 0, so "rowid > leidas_" begins at
        // the row wanted: for ordinal 0 it reads from rowid 1.
        q_->bindValue(0, leidas_);
        q_->bindValue(1, n);
        ok = q_->exec();
    }
    if (!ok) throw EErrorBD::DesdeSql(q_->lastError(), objectName());
}

void TConsulta::PrepararApertura() {
    if (!Database() || !Database()->Conectado()) {
        throw EErrorBD(CategoriaErrorBD::NoAbre,
                       QStringLiteral("No se puede abrir %1: la base de datos no está conectada")
                           .arg(objectName()));
    }
    // A new text may give other columns: only the declared fields stay.
    QuitarCamposDatos(declarados_);
    camposResultado_ = false;
    columnaDeCampo_.clear();
    Ejecutar();
}

void TConsulta::LiberarCursor() {
    if (!cursor_.isEmpty() && Database() && Database()->Conectado()) {
        QSqlQuery cerrar(Database()->Conexion());
        cerrar.exec(QStringLiteral("CLOSE %1").arg(cursor_));
    }
    cursor_.clear();
    // The reading statement goes before its table is dropped, because SQLite refuses to drop a
    // table that a running statement is still reading.
    q_.reset();
    if (!copia_.isEmpty() && Database() && Database()->Conectado()) {
        QSqlQuery borrar(Database()->Conexion());
        borrar.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(copia_));
    }
    copia_.clear();
}

// Runs the text again with the current parameters and macros. camposResultado_ is still set, so
// the fields and their hooks stay as they are.
void TConsulta::Reabrir() { Ejecutar(); }

bool TConsulta::HayFiltro() const { return Filtered() && !CondicionesFiltro().isEmpty(); }

void TConsulta::Situarse(qint64 ordinal) {
    if (!q_) Ejecutar();
    if (!cursor_.isEmpty()) {
        // MOVE ABSOLUTE counts from 1 and stops on the row, and the next FETCH gives the one after
        // it. Ordinal 5 stops on the fifth row, so the sixth comes next, which has ordinal 5.
        if (!q_->exec(QStringLiteral("MOVE ABSOLUTE %1 FROM %2").arg(ordinal).arg(cursor_))) {
            throw EErrorBD::DesdeSql(q_->lastError(), objectName());
        }
        q_->finish();
    }
    leidas_ = ordinal;
    agotada_ = false;
}

QVector<Fila> TConsulta::Leer(int n) {
    QVector<Fila> filas;
    // Needs Situarse first, then reads until n rows pass the filter or the source ends. With a
    // filter it may return more than n, because a fetched block is kept whole.
    const int datos = CamposDatos();
    auto convertir = [&](QSqlQuery& q) {
        Fila f;
        f.valores.resize(datos);
        for (int i = 0; i < datos; ++i) {
            f.valores[i] = ValoresSql::DesdeSql(CampoDatos(i)->Tipo(), q.value(columnaDeCampo_[i]));
        }
        // The ordinal advances for rows the filter drops as well; otherwise ids would no longer
        // match places in the result.
        f.id << leidas_++;
        if (!HayFiltro() || CumpleFiltro(f)) filas << std::move(f);
    };
    while (filas.size() < n && !agotada_) {
        // With a filter a full window is requested even when one row is missing, to avoid a round
        // trip for each rejected row.
        const int pedir = std::max(n - int(filas.size()), HayFiltro() ? kVentana : 1);
        TraerVentana(pedir);
        int llegadas = 0;
        while (q_->next()) {
            ++llegadas;
            convertir(*q_);
        }
        q_->finish();
        // Fewer rows than requested means the end. When the last block comes exactly full, one
        // more read returns nothing and sets this.
        if (llegadas < pedir) agotada_ = true;
    }
    return filas;
}

QVector<Fila> TConsulta::LeerDesdeInicio(int n) {
    Situarse(0);
    return Leer(n);
}

QVector<Fila> TConsulta::LeerTras(const Fila& ref, int n) {
    Situarse(ref.id.value(0).toLongLong() + 1);
    return Leer(n);
}

QVector<Fila> TConsulta::LeerAntes(const Fila& ref, int n) {
    const qint64 ordinal = ref.id.value(0).toLongLong();
    if (!HayFiltro()) {
        // For ordinal 10 and n = 4 this starts at 6 and reads rows 6 to 9. For ordinal 2 it starts
        // at 0 and reads just two.
        const qint64 desde = std::max<qint64>(0, ordinal - n);
        Situarse(desde);
        return Leer(int(ordinal - desde));
    }
    // With a filter it is not known how far back n matching rows reach, so the result is read from
    // the start, keeping the last n seen before the reference row.
    QVector<Fila> ultimas;
    Situarse(0);
    for (QVector<Fila> b = Leer(kVentana); !b.isEmpty(); b = Leer(kVentana)) {
        for (Fila& f : b) {
            if (f.id.value(0).toLongLong() >= ordinal) return ultimas;
            ultimas << std::move(f);
            if (ultimas.size() > n) ultimas.removeFirst();
        }
    }
    return ultimas;
}

QVector<Fila> TConsulta::LeerDesdeFin(int n) {
    if (!HayFiltro()) {
        // With 120 rows and n = 50 reading starts at ordinal 70. ContarFilas moves the cursor, so
        // it must be evaluated before Situarse places it.
        Situarse(std::max<qint64>(0, ContarFilas() - n));
        return Leer(n);
    }
    QVector<Fila> ultimas;
    Situarse(0);
    for (QVector<Fila> b = Leer(kVentana); !b.isEmpty(); b = Leer(kVentana)) {
        for (Fila& f : b) {
            ultimas << std::move(f);
            if (ultimas.size() > n) ultimas.removeFirst();
        }
    }
    return ultimas;
}

std::optional<Fila> TConsulta::LeerFila(const QVariantList& id, bool) {
    Situarse(id.value(0).toLongLong());
    QVector<Fila> f = Leer(1);
    // If the filter drops the wanted row, Leer returns a later one; comparing ids keeps that
    // neighbour from passing for it.
    if (f.isEmpty() || f.first().id != id) return std::nullopt;
    return f.first();
}

qint64 TConsulta::ContarFilas() {
    if (HayFiltro()) return TDataSet::ContarFilas();
    // The rows of the open result, not those the text would give now.
    if (!cursor_.isEmpty()) {
        Situarse(0);
        if (!q_->exec(QStringLiteral("MOVE FORWARD ALL FROM %1").arg(cursor_))) {
            throw EErrorBD::DesdeSql(q_->lastError(), objectName());
        }
        // The number of rows the MOVE passed over is the count. The cursor is left at the end
        // while leidas_ says 0, so a reader must call Situarse before Leer.
        const qint64 n = q_->numRowsAffected();
        q_->finish();
        return n;
    }
    if (!copia_.isEmpty()) {
        QSqlQuery q(Database()->Conexion());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM temp.%1").arg(copia_))) {
            throw EErrorBD::DesdeSql(q.lastError(), objectName());
        }
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    QVariantList valores;
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM (%1) veltlav_q").arg(TextoFinal(&valores, false));
    QSqlQuery q(Database()->Conexion());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EErrorBD::DesdeSql(q.lastError(), objectName());
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw EErrorBD::DesdeSql(q.lastError(), objectName());
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 TConsulta::PosicionDe(const Fila& f) {
    if (HayFiltro()) return TDataSet::PosicionDe(f);
    // Without a filter the ordinal is already the position, and nothing has to be read.
    return f.id.value(0).toLongLong();
}

int TConsulta::ExecSQL() {
    // Works with its own QSqlQuery, so an open result of this object keeps its place.
    if (!Database() || !Database()->Conectado()) {
        throw EErrorBD(CategoriaErrorBD::NoAbre,
                       QStringLiteral("No se puede ejecutar %1: la base de datos no está conectada")
                           .arg(objectName()));
    }
    QVariantList valores;
    const QString texto = TextoFinal(&valores, false);
    QSqlQuery q(Database()->Conexion());
    bool ok;
    // A text without parameters runs directly, which also admits statements that PostgreSQL's
    // PREPARE does not accept, such as CREATE TABLE.
    if (valores.isEmpty()) {
        ok = q.exec(texto);
    } else {
        ok = q.prepare(texto);
        for (int i = 0; ok && i < valores.size(); ++i) q.bindValue(i, valores[i]);
        ok = ok && q.exec();
    }
    if (!ok) throw EErrorBD::DesdeSql(q.lastError(), objectName());
    return q.numRowsAffected();
}
