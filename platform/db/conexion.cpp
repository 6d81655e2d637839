#include "platform/db/conexion.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <array>

#include "platform/texto/plegado.h"

namespace {

// How long a statement waits for a database another station holds.
constexpr int kEsperaMs = 10000;

// Each character folded to its base letter in lower case; "ñ" sorts after every "n...".
void AnadirClave(QString& out, QChar c) {
    if (c == QChar(0x00F1) || c == QChar(0x00D1)) {  // ñ Ñ
        out += QChar('n');
        out += QChar(0xFFEF);
        return;
    }
    QChar base = c;
    if (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (!d.isEmpty()) base = d.at(0);
    }
    out += base.toLower();
}

// The key units of each UTF-16 unit below this, worked out once.
constexpr char16_t kClavesHechas = 0x0250;

struct ClaveUnidad {
    char16_t u[2];
    int n;
};

ClaveUnidad Clave(char16_t c) {
    QString k;
    AnadirClave(k, QChar(c));
    return {{k.at(0).unicode(), k.size() > 1 ? k.at(1).unicode() : char16_t(0)}, int(k.size())};
}

const std::array<ClaveUnidad, kClavesHechas>& Claves() {
    static const std::array<ClaveUnidad, kClavesHechas> claves = [] {
        std::array<ClaveUnidad, kClavesHechas> t{};
        for (int c = 0; c < kClavesHechas; ++c) t[c] = Clave(char16_t(c));
        return t;
    }();
    return claves;
}

// The key of a UTF-8 text (ClaveEspanol), unit by unit, without making the strings: the
// collation compares keys for every step of every index and order.
class LectorClave {
  public:
    LectorClave(const unsigned char* t, int n) : t_(t), n_(n) {}

    // The next key unit; false at the end or on bytes that are no UTF-8 (`valido` then false).
    bool Siguiente(char16_t* u) {
        if (pendiente_ < guardadas_) {
            *u = guardada_[pendiente_++];
            return true;
        }
        if (i_ >= n_) return false;
        char32_t cp;
        if (!Decodificar(&cp)) {
            valido = false;
            return false;
        }
        char16_t unidades[2];
        int nu = 1;
        if (cp >= 0x10000) {
            unidades[0] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            unidades[1] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            nu = 2;
        } else {
            unidades[0] = char16_t(cp);
        }
        guardadas_ = pendiente_ = 0;
        for (int k = 0; k < nu; ++k) {
            const ClaveUnidad c =
                unidades[k] < kClavesHechas ? Claves()[unidades[k]] : Clave(unidades[k]);
            for (int j = 0; j < c.n; ++j) guardada_[guardadas_++] = c.u[j];
        }
        *u = guardada_[pendiente_++];
        return true;
    }

    bool valido = true;

  private:
    bool Decodificar(char32_t* cp) {
        const unsigned char b = t_[i_];
        int largo;
        char32_t v;
        if (b < 0x80) {
            *cp = b;
            ++i_;
            return true;
        } else if ((b & 0xE0) == 0xC0) {
            largo = 2;
            v = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            largo = 3;
            v = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            largo = 4;
            v = b & 0x07;
        } else {
            return false;
        }
        if (i_ + largo > n_) return false;
        for (int k = 1; k < largo; ++k) {
            if ((t_[i_ + k] & 0xC0) != 0x80) return false;
            v = (v << 6) | (t_[i_ + k] & 0x3F);
        }
        static const char32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < minimo[largo] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        i_ += largo;
        *cp = v;
        return true;
    }

    const unsigned char* t_;
    int n_;
    int i_ = 0;
    char16_t guardada_[4];
    int guardadas_ = 0, pendiente_ = 0;
};

int Comparar(void*, int na, const void* a, int nb, const void* b) {
    LectorClave la(static_cast<const unsigned char*>(a), na);
    LectorClave lb(static_cast<const unsigned char*>(b), nb);
    for (;;) {
        char16_t ua, ub;
        const bool hayA = la.Siguiente(&ua), hayB = lb.Siguiente(&ub);
        if (!la.valido || !lb.valido) break;
        if (!hayA || !hayB) return hayA == hayB ? 0 : (hayA ? 1 : -1);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    // Bytes that are no UTF-8 compare as Qt reads them.
    return CompararEspanol(QString::fromUtf8(static_cast<const char*>(a), na),
                           QString::fromUtf8(static_cast<const char*>(b), nb));
}

void Minusculas(sqlite3_context* ctx, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const QByteArray r = QString::fromUtf8(texto, sqlite3_value_bytes(args[0])).toLower().toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// The folding table by code point, for the SQLite function.
const std::array<char16_t, kUltimoPlegado + 1>& MapaPlegado() {
    static const std::array<char16_t, kUltimoPlegado + 1> mapa = [] {
        std::array<char16_t, kUltimoPlegado + 1> m{};
        for (int c = 0; c <= kUltimoPlegado; ++c) m[c] = char16_t(c);
        for (const ParPlegado& p : TablaPlegado()) m[p.desde] = p.hasta;
        return m;
    }();
    return mapa;
}

void PonerUtf8(unsigned char*& out, char16_t c) {
    if (c < 0x80) {
        *out++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
}

// PlegarTexto on the UTF-8 bytes themselves: it runs for every row a search scans and for
// every row written to a searched table, so it makes no Qt strings.
void Plegar(sqlite3_context* ctx, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* s = sqlite3_value_text(args[0]);
    const int n = sqlite3_value_bytes(args[0]);
    // A two-byte character becomes at most three bytes.
    auto* r = static_cast<unsigned char*>(sqlite3_malloc(n + n / 2 + 1));
    if (!r) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const auto& m = MapaPlegado();
    unsigned char* out = r;
    for (int i = 0; i < n;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            *out++ = b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 32) : b;
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            const char16_t c = char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            PonerUtf8(out, c <= kUltimoPlegado ? m[c] : c);
            i += 2;
        } else {
            *out++ = b;
            ++i;
        }
    }
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(r), int(out - r), sqlite3_free);
}

// The PostgreSQL function: lower() for ASCII and translate() for the rest of the folding table,
// which the engine may use in an index because it always gives the same text. translate()
// looks each character up along its list, so the characters of most texts come first.
QString CuerpoPlegado() {
    QString desde = QStringLiteral("abcdefghijklmnopqrstuvwxyz 0123456789\u00F1");
    QString hasta = desde;
    const QString comunes = QString::fromUtf8("áéíóúÁÉÍÓÚÑüÜçÇàèìòùÀÈÌÒÙ");
    QVector<ParPlegado> pares;
    for (const ParPlegado& p : TablaPlegado()) {
        if (p.desde >= 0x80) pares.append(p);
    }
    const auto puesto = [&](const ParPlegado& p) {
        const qsizetype i = comunes.indexOf(QChar(p.desde));
        return i < 0 ? comunes.size() : i;
    };
    std::stable_sort(pares.begin(), pares.end(), [&](const ParPlegado& a, const ParPlegado& b) {
        return puesto(a) < puesto(b);
    });
    for (const ParPlegado& p : pares) {
        desde += QChar(p.desde);
        hasta += QChar(p.hasta);
    }
    return QStringLiteral(" SELECT translate(lower($1 COLLATE \"C\"), '%1', '%2') ")
        .arg(desde, hasta);
}

bool Ejecutar(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        if (error) *error = q.lastError().text();
        return false;
    }
    return true;
}

// The switch to WAL needs the database to itself and, unlike other statements, does not wait
// while another connection holds it: on a new database several stations starting at once get
// "database is locked". It is tried again for as long as the busy timeout would wait.
bool EjecutarEsperando(QSqlDatabase& db, const QString& sql, QString* error) {
    const QDeadlineTimer plazo(kEsperaMs);
    for (;;) {
        QSqlQuery q(db);
        if (q.exec(sql)) return true;
        const int primario = q.lastError().nativeErrorCode().toInt() & 0xff;
        if ((primario != SQLITE_BUSY && primario != SQLITE_LOCKED) || plazo.hasExpired()) {
            if (error) *error = q.lastError().text();
            return false;
        }
        QThread::msleep(5);
    }
}

bool RegistrarColacionSqlite(QSqlDatabase& db, QString* error) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        if (error) *error = QStringLiteral("no SQLite handle");
        return false;
    }
    return RegistrarFuncionesSqlite(*static_cast<sqlite3* const*>(h.data()), error);
}

}  // namespace

bool RegistrarFuncionesSqlite(sqlite3* s, QString* error) {
    if (!s ||
        sqlite3_create_collation(s, kColacionEs, SQLITE_UTF8, nullptr, Comparar) != SQLITE_OK) {
        if (error) *error = QStringLiteral("cannot register the Spanish collation");
        return false;
    }
    if (sqlite3_create_function(s, kMinusculasEs, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                Minusculas, nullptr, nullptr) != SQLITE_OK) {
        if (error) *error = QStringLiteral("cannot register the lower-case function");
        return false;
    }
    // Innocuous: the search triggers and indexes call it.
    if (sqlite3_create_function(s, kPlegadoEs, 1,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                Plegar, nullptr, nullptr) != SQLITE_OK) {
        if (error) *error = QStringLiteral("cannot register the folding function");
        return false;
    }
    // A quoted name that is no column is an error, as on PostgreSQL, never the text of the
    // name: a table that lost a column must not read the column's name as its value.
    sqlite3_db_config(s, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(s, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return true;
}

QString ClaveEspanol(QStringView s) {
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) AnadirClave(out, c);
    return out;
}

int CompararEspanol(QStringView a, QStringView b) {
    const int r = ClaveEspanol(a).compare(ClaveEspanol(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

Motor MotorDe(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL") ? Motor::PostgreSQL : Motor::SQLite;
}

QString Citar(Motor m, const QString& identificador) {
    QString id = m == Motor::PostgreSQL ? identificador.toLower() : identificador;
    id.replace('"', QStringLiteral("\"\""));
    return '"' + id + '"';
}

ParametrosConexion ParametrosPg(const QString& texto, const QString& esquema) {
    ParametrosConexion p;
    p.motor = Motor::PostgreSQL;
    p.esquema = esquema;
    for (const QString& par : texto.split(' ', Qt::SkipEmptyParts)) {
        const int igual = par.indexOf('=');
        if (igual < 0) continue;
        const QString k = par.left(igual), v = par.mid(igual + 1);
        if (k == "host")
            p.host = v;
        else if (k == "port")
            p.puerto = v.toInt();
        else if (k == "dbname")
            p.baseDatos = v;
        else if (k == "user")
            p.usuario = v;
    }
    return p;
}

namespace {

// The program's own lock of a PostgreSQL schema: the program's number and the schema's name.
constexpr int kClaveBloqueo = 0x56454c54;  // "VELT"

// Takes the schema's lock: shared, waiting while an exclusive holder has it, or exclusive,
// at once or not at all.
bool BloquearEsquema(QSqlDatabase& db, const QString& esquema, bool exclusivo, QString* error,
                     bool* enUso) {
    const QDeadlineTimer plazo(exclusivo ? 0 : kEsperaMs);
    for (;;) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT %1(?, hashtext(?))")
                      .arg(exclusivo ? "pg_try_advisory_lock" : "pg_try_advisory_lock_shared"));
        q.addBindValue(kClaveBloqueo);
        q.addBindValue(esquema.toLower());
        if (!q.exec() || !q.next()) {
            if (error) *error = q.lastError().text();
            return false;
        }
        if (q.value(0).toBool()) return true;
        if (plazo.hasExpired()) break;
        QThread::msleep(50);
    }
    if (enUso) *enUso = true;
    if (error) {
        *error = exclusivo
                     ? QStringLiteral("otra conexión tiene abierto el esquema «%1»").arg(esquema)
                     : QStringLiteral(
                           "el esquema «%1» está en uso exclusivo de otro puesto (se "
                           "están actualizando sus tablas)")
                           .arg(esquema);
    }
    return false;
}

bool Abrir(const ParametrosConexion& p, const QString& nombre, bool exclusiva, QString* error,
           bool* enUso) {
    if (enUso) *enUso = false;
    CerrarConexion(nombre);
    QSqlDatabase db = QSqlDatabase::addDatabase(
        p.motor == Motor::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), nombre);
    if (p.motor == Motor::SQLite) {
        // A new database is its user's alone; SQLite gives its -wal and -shm files the same
        // mode. Another station making it at the same moment is no failure.
        if (!p.fichero.isEmpty() && p.fichero != QLatin1String(":memory:") &&
            !QFileInfo::exists(p.fichero)) {
            QFile(p.fichero).open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                  QFile::ReadOwner | QFile::WriteOwner);
        }
        db.setDatabaseName(p.fichero);
        // The exclusive lock is had at once or not at all.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(exclusiva ? 0 : kEsperaMs));
    } else {
        db.setHostName(p.host);
        db.setPort(p.puerto);
        db.setDatabaseName(p.baseDatos);
        db.setUserName(p.usuario);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!db.open()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    if (p.motor == Motor::SQLite) {
        if (exclusiva) {
            // Set before the file is first read, the exclusive mode keeps the lock of the first
            // write until the connection closes, and the log's index in this connection's memory.
            // A connection that has the file open (one in WAL mode keeps its shared lock while
            // idle) makes the first write fail at once.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) ||
                !q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
                const int primario = q.lastError().nativeErrorCode().toInt() & 0xff;
                if (enUso) *enUso = primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
                if (error) *error = q.lastError().text();
                q.finish();
                db.close();
                return false;
            }
            if (!q.exec(QStringLiteral("COMMIT"))) {
                if (error) *error = q.lastError().text();
                return false;
            }
        }
        return EjecutarEsperando(db, "PRAGMA journal_mode=WAL", error) &&
               Ejecutar(db, "PRAGMA synchronous=FULL", error) &&
               Ejecutar(db, "PRAGMA foreign_keys=OFF", error) && RegistrarColacionSqlite(db, error);
    }
    const QString esquema = Citar(Motor::PostgreSQL, p.esquema);
    // The server's notices ("already exists, skipping") are no news for the station.
    Ejecutar(db, "SET client_min_messages TO warning", error);
    // Every statement is planned for the values it runs with: a search for a rare text reads
    // its index, one for a common text reads the order, which a plan made once for any value
    // cannot tell apart.
    Ejecutar(db, "SET plan_cache_mode TO force_custom_plan", error);
    // Two stations may make the collation or the schema at once: the loser's error is harmless.
    QString ignorado;
    Ejecutar(db,
             QStringLiteral("CREATE COLLATION IF NOT EXISTS public.%1 (provider = icu, "
                            "locale = 'es-u-ks-level1', deterministic = false)")
                 .arg(kColacionEs),
             &ignorado);
    // Made, or given a quicker body that folds the same, when another is there: the search
    // indexes hold what it gives.
    {
        const QString cuerpo = CuerpoPlegado();
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT p.prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                           "p.pronamespace WHERE n.nspname = 'public' AND p.proname = ?"));
        q.addBindValue(QLatin1String(kPlegadoEs));
        if (q.exec() && (!q.next() || q.value(0).toString() != cuerpo)) {
            Ejecutar(db,
                     QStringLiteral("CREATE OR REPLACE FUNCTION public.%1(text) RETURNS text "
                                    "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$%2$f$")
                         .arg(QLatin1String(kPlegadoEs), cuerpo),
                     &ignorado);
        }
    }
    Ejecutar(db, "CREATE SCHEMA IF NOT EXISTS " + esquema, &ignorado);
    if (!Ejecutar(db, "SET search_path TO " + esquema + ", public", error) ||
        !BloquearEsquema(db, p.esquema, exclusiva, error, enUso)) {
        db.close();
        return false;
    }
    return true;
}

}  // namespace

bool AbrirConexion(const ParametrosConexion& p, const QString& nombre, QString* error) {
    return Abrir(p, nombre, false, error, nullptr);
}

bool AbrirConexionExclusiva(const ParametrosConexion& p, const QString& nombre, QString* error,
                            bool* enUso) {
    return Abrir(p, nombre, true, error, enUso);
}

void CerrarConexion(const QString& nombre) {
    if (!QSqlDatabase::contains(nombre)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}
