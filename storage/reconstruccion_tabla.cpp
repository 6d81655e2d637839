#include "storage/reconstruccion_tabla.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/db/conexion.h"
#include "platform/db/objetos_busqueda.h"
#include "platform/db/valores_sql.h"
#include "storage/conversion_copia.h"
#include "storage/creacion_tablas.h"
#include "storage/definiciones_guardadas.h"
#include "storage/escritura_definicion.h"

namespace {

QString Tr(const char* texto) { return QCoreApplication::translate("ReconstruccionTabla", texto); }

struct FalloMotor {
    QString mensaje;
};

struct FalloRegistro {
    qint64 numero;
    QString campo;  // empty when the row as a whole was refused
    QString motivo;
};

// Rows a PostgreSQL cursor hands over at a time, and the most values one INSERT binds.
constexpr int kFilasLeidas = 2000;
constexpr int kValoresLote = 900;
constexpr int kFilasLote = 200;

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// One column of the new table that the copy writes.
struct Destino {
    int campo = 0;    // in the new table's fields
    int origen = -1;  // in the columns read from the old table; -1: none pairs with it
    TipoCampo tipoViejo = TipoCampo::Alfa;
    std::shared_ptr<const TConversionCopia> conversion;  // when it pairs with an old field
    // The same kind on both sides, stored alike: the engine's value goes as it came.
    bool directa = false;
    QVariant defecto;  // typed; invalid when the field has none
    bool obligatorio = false;
};

class Reconstruccion {
  public:
    Reconstruccion(QSqlDatabase& db, const DefinicionTabla& vieja, const TablaComprobada& nueva,
                   const AvanceCopia& avance)
        : db_(db),
          m_(MotorDe(db)),
          vieja_(vieja),
          nueva_(nueva.tabla),
          definicion_(nueva.definicion),
          avance_(avance),
          final_(nueva.tabla.Nombre()),
          temporal_(NombreTemporal(nueva.tabla)) {}

    // Gives why the search objects could not be made again; empty when they were.
    QString Ejecutar() {
        QString error;
        if (!AsegurarTablaDefiniciones(db_, &error)) throw FalloMotor{error};
        Sql(m_ == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        try {
            if (m_ == Motor::PostgreSQL) {
                // Other stations must neither read nor write the table while it is copied.
                Sql(QStringLiteral("SET LOCAL lock_timeout = '10s'"));
                Sql("LOCK TABLE " + Citar(m_, final_) + " IN ACCESS EXCLUSIVE MODE");
            }
            Emparejar();
            const qint64 contadorViejo = ContadorViejo();
            Sql(SqlTablaPropia(nueva_, m_, temporal_));
            Copiar();
            Sql("DROP TABLE " + Citar(m_, final_));
            Renombrar();
            for (const QString& sql : SqlIndicesTabla(nueva_, m_)) Sql(sql);
            SeguirContador(contadorViejo);
            const QString sinBusqueda = RehacerBusqueda();
            if (!GuardarDefinicion(db_, nueva_.fichero, EscribirDefinicion(definicion_), &error))
                throw FalloMotor{error};
            Sql(QStringLiteral("COMMIT"));
            return sinBusqueda;
        } catch (...) {
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
            // Prepared statements are freed once the transaction can take commands again.
            lote_.reset();
            una_.reset();
            if (m_ == Motor::SQLite)
                QSqlQuery(db_).exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
            throw;
        }
    }

  private:
    void Sql(const QString& sql) {
        QSqlQuery q(db_);
        if (!q.exec(sql)) throw FalloMotor{q.lastError().text()};
    }

    QVariant Valor(const QString& sql, const QVariantList& valores) {
        QSqlQuery q(db_);
        q.prepare(sql);
        for (const QVariant& v : valores) q.addBindValue(v);
        if (!q.exec()) throw FalloMotor{q.lastError().text()};
        return q.next() ? q.value(0) : QVariant();
    }

    // SQLite's folded copy names the old rows by row ids the new table gave again, and the
    // triggers and indexes went with the old table: the search objects are made again from the
    // copied rows. A failure leaves the table without them, as a table creation would.
    QString RehacerBusqueda() {
        if (ObjetosBusqueda::SqlCrear(nueva_, m_).isEmpty()) return {};
        Sql(QStringLiteral("SAVEPOINT busqueda"));
        QString error;
        if (!ObjetosBusqueda::Rehacer(db_, nueva_, &error)) {
            Sql(QStringLiteral("ROLLBACK TO SAVEPOINT busqueda"));
            if (error.isEmpty()) error = Tr("error desconocido");
        }
        Sql(QStringLiteral("RELEASE SAVEPOINT busqueda"));
        return error;
    }

    // Every new field is written but an auto-increment field that pairs with nothing, which
    // the engine numbers.
    void Emparejar() {
        for (int j = 0; j < nueva_.campos.size(); ++j) {
            const CampoDef& c = nueva_.campos[j];
            const int i = vieja_.IndiceCampo(c.nombre);
            if (i < 0 && c.tipo == TipoCampo::Autoinc) continue;
            Destino d;
            d.campo = j;
            if (i >= 0) {
                d.origen = int(leidos_.size());
                d.tipoViejo = *TipoCampoDeFichero(vieja_.campos[i].tipo);
                d.conversion = std::make_shared<const TConversionCopia>(d.tipoViejo, c);
                // Texts go through the conversion (an empty text is no value, a longer one is
                // cut); PostgreSQL's doubles travel as text with every digit.
                d.directa = d.tipoViejo == c.tipo && c.tipo != TipoCampo::Alfa &&
                            c.tipo != TipoCampo::Memo &&
                            !(c.tipo == TipoCampo::Numero && m_ == Motor::PostgreSQL);
                leidos_ << Citar(m_, vieja_.campos[i].nombre);
            }
            const IndiceDef* clave = nueva_.ClavePrimaria();
            d.obligatorio = c.tipo != TipoCampo::Autoinc && clave &&
                            clave->campos.contains(c.nombre, Qt::CaseInsensitive);
            for (const ValidacionDef& v : nueva_.validaciones) {
                if (v.campo != j + 1) continue;
                d.obligatorio = d.obligatorio || v.requerido;
                if (v.tieneDefecto) d.defecto = v.defecto;
            }
            destinos_ << d;
        }
    }

    // The auto-increment field of the new table when it takes the numbers of an old one.
    const CampoDef* AutoincHeredado() const {
        for (const CampoDef& c : nueva_.campos) {
            const CampoDefinicion* viejo = vieja_.Campo(c.nombre);
            if (c.tipo == TipoCampo::Autoinc && viejo && viejo->tipo == TfAutoinc) return &c;
        }
        return nullptr;
    }

    // The last number the old table's auto-increment field gave (0 when none).
    qint64 ContadorViejo() {
        const CampoDef* c = AutoincHeredado();
        if (!c) return 0;
        QSqlQuery q(db_);
        if (m_ == Motor::SQLite) {
            q.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = ?"));
            q.addBindValue(final_.toLower());
        } else {
            q.prepare(QStringLiteral(
                "SELECT pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass)"));
            q.addBindValue(Citar(m_, final_));
            q.addBindValue(c->nombre.toLower());
        }
        return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
    }

    QString SqlInsercion(int filas) const {
        QStringList cols, marcas;
        for (const Destino& d : destinos_) {
            const CampoDef& c = nueva_.campos[d.campo];
            cols << Citar(m_, c.nombre);
            // An identity column takes no NULL: an empty old number draws the next one.
            marcas << (c.tipo == TipoCampo::Autoinc && m_ == Motor::PostgreSQL
                           ? QStringLiteral("COALESCE(?, nextval('%1'::regclass))")
                                 .arg(QString(secuencia_).replace('\'', "''"))
                           : QStringLiteral("?"));
        }
        if (cols.isEmpty()) return "INSERT INTO " + Citar(m_, temporal_) + " DEFAULT VALUES";
        const QString fila = '(' + marcas.join(", ") + ')';
        QStringList valores;
        for (int i = 0; i < filas; ++i) valores << fila;
        return "INSERT INTO " + Citar(m_, temporal_) + " (" + cols.join(", ") + ") VALUES " +
               valores.join(", ");
    }

    void Copiar() {
        for (const Destino& d : destinos_)
            if (nueva_.campos[d.campo].tipo == TipoCampo::Autoinc && m_ == Motor::PostgreSQL)
                secuencia_ = Valor(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                   {Citar(m_, temporal_), nueva_.campos[d.campo].nombre.toLower()})
                                 .toString();
        const qint64 total = Valor("SELECT count(*) FROM " + Citar(m_, final_), {}).toLongLong();
        const qint64 paso = std::max<qint64>(total / 25, 25);
        filasLote_ = destinos_.isEmpty()
                         ? 1
                         : std::clamp(kValoresLote / int(destinos_.size()), 1, kFilasLote);
        lote_.emplace(db_);
        una_.emplace(db_);
        if (filasLote_ > 1 && !lote_->prepare(SqlInsercion(filasLote_)))
            throw FalloMotor{lote_->lastError().text()};
        if (!una_->prepare(SqlInsercion(1))) throw FalloMotor{una_->lastError().text()};

        QString select = "SELECT " +
                         (leidos_.isEmpty() ? QStringLiteral("1") : leidos_.join(", ")) + " FROM " +
                         Citar(m_, final_);
        QStringList orden;
        if (!vieja_.indices.isEmpty() && vieja_.indices.first().Primario())
            for (const QString& c : vieja_.indices.first().campos) orden << Citar(m_, c);
        if (!orden.isEmpty()) select += " ORDER BY " + orden.join(", ");

        qint64 numero = 0;
        Leer(select, [&](const QSqlQuery& q) {
            ++numero;
            pendientes_ << Fila(q, numero);
            numeros_ << numero;
            if (pendientes_.size() == filasLote_) Volcar();
            if (avance_ && total > 0 && numero % paso == 0) avance_(numero, total);
        });
        Volcar();
        lote_.reset();
        una_.reset();
    }

    // The old table's rows, in its order; a PostgreSQL cursor hands them a window at a time, so
    // that a large table never sits whole in memory. (A forward-only query would read them one
    // by one from the server, and lose them when the inserts run.)
    void Leer(const QString& select, const std::function<void(const QSqlQuery&)>& fila) {
        QSqlQuery q(db_);
        if (m_ == Motor::SQLite) {
            q.setForwardOnly(true);
            if (!q.exec(select)) throw FalloMotor{q.lastError().text()};
            while (q.next()) fila(q);
            return;
        }
        Sql("DECLARE copia NO SCROLL CURSOR FOR " + select);
        for (;;) {
            if (!q.exec(QStringLiteral("FETCH FORWARD %1 FROM copia").arg(kFilasLeidas)))
                throw FalloMotor{q.lastError().text()};
            int leidas = 0;
            while (q.next()) {
                ++leidas;
                fila(q);
            }
            if (leidas == 0) break;
        }
        q.finish();
        Sql(QStringLiteral("CLOSE copia"));
    }

    QVariantList Fila(const QSqlQuery& q, qint64 numero) const {
        QVariantList fila;
        fila.reserve(destinos_.size());
        for (const Destino& d : destinos_) {
            const CampoDef& c = nueva_.campos[d.campo];
            QVariant v;
            if (d.directa) {
                v = q.value(d.origen);
                if (!Nulo(v)) {
                    fila << v;
                    continue;
                }
            } else if (d.origen >= 0) {
                const ValorCopia r =
                    d.conversion->Convertir(ValoresSql::DesdeSql(d.tipoViejo, q.value(d.origen)));
                if (!r.Correcto()) throw FalloRegistro{numero, c.nombre, r.error};
                v = r.valor;
            }
            if (Nulo(v)) v = d.defecto;
            if (Nulo(v) && d.obligatorio)
                throw FalloRegistro{numero, c.nombre, Tr("el campo no puede quedar vacío")};
            fila << ValoresSql::HaciaSql(m_, c.tipo, v);
        }
        return fila;
    }

    // The rows waiting go in with one statement; when it is refused, one at a time, so that the
    // record the new table cannot take is named.
    void Volcar() {
        if (pendientes_.isEmpty()) return;
        if (pendientes_.size() == filasLote_ && filasLote_ > 1) {
            Sql(QStringLiteral("SAVEPOINT copia"));
            int p = 0;
            for (const QVariantList& fila : pendientes_)
                for (const QVariant& v : fila) lote_->bindValue(p++, v);
            const bool hecho = lote_->exec();
            if (!hecho) Sql(QStringLiteral("ROLLBACK TO SAVEPOINT copia"));
            Sql(QStringLiteral("RELEASE SAVEPOINT copia"));
            if (hecho) {
                pendientes_.clear();
                numeros_.clear();
                return;
            }
        }
        for (int i = 0; i < pendientes_.size(); ++i) {
            for (int p = 0; p < pendientes_[i].size(); ++p) una_->bindValue(p, pendientes_[i][p]);
            if (!una_->exec()) throw FalloRegistro{numeros_[i], {}, una_->lastError().text()};
        }
        pendientes_.clear();
        numeros_.clear();
    }

    // The new table takes the old one's name. SQLite's own rename would refuse a view that
    // names the old table, gone by now; the legacy rename leaves such a view naming the new one.
    void Renombrar() {
        const QString sql =
            "ALTER TABLE " + Citar(m_, temporal_) + " RENAME TO " + Citar(m_, final_);
        if (m_ == Motor::PostgreSQL) {
            Sql(sql);
            RenombrarObjetosPg();
            return;
        }
        Sql(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        Sql(sql);
        Sql(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    }

    // PostgreSQL names a table's constraints and identity sequence after the table they were
    // made for: they take the names a table made under its own name has.
    void RenombrarObjetosPg() {
        const QString tabla = Citar(m_, final_);
        const QString prefijo = temporal_.toLower() + '_';
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT conname FROM pg_constraint WHERE conrelid = ?::regclass"));
        q.addBindValue(tabla);
        if (!q.exec()) throw FalloMotor{q.lastError().text()};
        QStringList restricciones;
        while (q.next()) restricciones << q.value(0).toString();
        for (const QString& r : restricciones)
            if (r.startsWith(prefijo))
                Sql("ALTER TABLE " + tabla + " RENAME CONSTRAINT " + Citar(m_, r) + " TO " +
                    Citar(m_, final_.toLower() + '_' + r.mid(prefijo.size())));
        for (const CampoDef& c : nueva_.campos) {
            if (c.tipo != TipoCampo::Autoinc) continue;
            const QString secuencia = Valor(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                            {tabla, c.nombre.toLower()})
                                          .toString();
            if (!secuencia.isEmpty())
                Sql("ALTER SEQUENCE " + secuencia + " RENAME TO " +
                    Citar(m_, final_ + '_' + c.nombre + "_seq"));
        }
    }

    // The auto-increment field goes on after the highest number it holds and the last one the
    // old table gave, so that no number is given twice.
    void SeguirContador(qint64 contadorViejo) {
        const CampoDef* c = nullptr;
        for (const CampoDef& x : nueva_.campos)
            if (x.tipo == TipoCampo::Autoinc) c = &x;
        if (!c) return;
        const QString tabla = Citar(m_, final_);
        if (m_ == Motor::SQLite) {
            // AUTOINCREMENT already keeps the highest number copied.
            if (contadorViejo <= 0) return;
            const qint64 actual =
                Valor(QStringLiteral("SELECT coalesce(max(seq), -1) FROM sqlite_sequence WHERE "
                                     "name = ?"),
                      {final_})
                    .toLongLong();
            if (actual < 0)
                Valor(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                      {final_, contadorViejo});
            else if (actual < contadorViejo)
                Valor(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"),
                      {contadorViejo, final_});
            return;
        }
        const qint64 maximo =
            Valor("SELECT coalesce(max(" + Citar(m_, c->nombre) + "), 0) FROM " + tabla, {})
                .toLongLong();
        const qint64 siguiente = std::max(maximo, contadorViejo);
        if (siguiente > 0)
            Valor(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?)"),
                  {tabla, c->nombre.toLower(), siguiente});
    }

    QSqlDatabase& db_;
    const Motor m_;
    const DefinicionTabla& vieja_;
    const TablaDef& nueva_;
    const DefinicionTabla& definicion_;
    const AvanceCopia& avance_;
    const QString final_;
    const QString temporal_;
    QStringList leidos_;  // the old columns read, quoted
    QList<Destino> destinos_;
    QString secuencia_;
    int filasLote_ = 1;
    std::optional<QSqlQuery> lote_;
    std::optional<QSqlQuery> una_;
    QList<QVariantList> pendientes_;
    QList<qint64> numeros_;
};

}  // namespace

QString NombreTemporal(const TablaDef& t) { return t.Nombre() + "_reconstruida"; }

ResultadoReconstruccion ReconstruirTabla(QSqlDatabase& db, const DefinicionTabla& vieja,
                                         const TablaComprobada& nueva, const QString& ruta,
                                         const AvanceCopia& avance) {
    const QString dejada = Tr("La tabla %1 se deja como estaba.").arg(nueva.definicion.fichero);
    try {
        ResultadoReconstruccion r;
        r.sinBusqueda = Reconstruccion(db, vieja, nueva, avance).Ejecutar();
        return r;
    } catch (const FalloRegistro& f) {
        const QString registro =
            f.campo.isEmpty()
                ? QStringLiteral("No puedo convertir el registro %1 de %2").arg(f.numero).arg(ruta)
                : QStringLiteral("No puedo convertir el registro %1 (campo %2) de %3")
                      .arg(f.numero)
                      .arg(f.campo, ruta);
        return {ResultadoReconstruccion::RegistroFallido,
                registro + '\n' + f.motivo + '\n' + dejada};
    } catch (const FalloMotor& f) {
        return {
            ResultadoReconstruccion::ErrorMotor,
            Tr("No se ha podido reconstruir la tabla %1: %2").arg(ruta, f.mensaje) + '\n' + dejada};
    }
}
