/*
 * Gives a database result the behaviour of a dataset with a current row, whatever the source.
 * Derived classes supply the reads and writes; here a window of rows, ventana_, slides over the
 * result, with pos_ as the current row and flags telling whether the window touches either end.
 * Editing works on edicion_, a copy that Post writes and Cancel drops, and moving away first
 * settles any edit through CheckBrowseMode. Calculated and lookup values are worked out when first
 * read and kept in each row. Changes are announced through AnotarAviso, which holds notices back
 * while controls are disabled.
 */
#include "platform/db/dataset.h"

#include <QRegularExpression>

#include <algorithm>

#include "platform/db/abortar.h"
#include "platform/db/base_datos.h"
#include "platform/db/conexion.h"
#include "platform/db/error_conversion.h"
#include "platform/texto/plegado.h"

namespace {

EErrorBD ErrorOtro(const QString& mensaje) { return EErrorBD(CategoriaErrorBD::Otro, mensaje); }

// Compares two typed values of one field: <0, 0, >0; NULL before every value.
int CompararValores(const QVariant& a, const QVariant& b, bool sinMayusculas) {
    // Two NULLs compare as equal, so a search for NULL finds the rows without a value.
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    switch (a.metaType().id()) {
        case QMetaType::QString:
            return sinMayusculas ? CompararEspanol(a.toString(), b.toString())
                                 : a.toString().compare(b.toString());
        case QMetaType::QDate:
            // The second comparison is a bool that turns into 1 for greater and 0 for equal.
            return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate());
        case QMetaType::QTime:
            return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime());
        default:
            break;
    }
    // Other types, such as integers and logical values, are compared as numbers.
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool CumpleOperador(int c, const QString& op) {
    if (op == "=") return c == 0;
    if (op == "<>") return c != 0;
    if (op == "<") return c < 0;
    if (op == "<=") return c <= 0;
    if (op == ">") return c > 0;
    // Anything not listed above is taken as ">=". That holds because SetCondicionesFiltro refuses
    // unknown operators and CumpleFiltro deals with kContiene before coming here.
    return c >= 0;  // ">="
}

}  // namespace

TDataSet::TDataSet(TBaseDatos* base, QObject* propietario) : QObject(propietario), base_(base) {
    if (base_) base_->Registrar(this);
}

TDataSet::~TDataSet() {
    // Links are cut on both sides, since a master and its details may be destroyed in either
    // order. The cursor is not released here: a virtual call from this destructor would not reach
    // the derived class, which has to do it in its own.
    for (TDataSet* d : detalles_) d->maestro_ = nullptr;
    if (maestro_) maestro_->QuitarDetalle(this);
    if (base_) base_->Olvidar(this);
}

QList<TDataSet*> TDataSet::DataSetsDe(const QObject* propietario) {
    QList<TDataSet*> lista;
    // Only direct children are looked at, in their order of creation; propietario must not be
    // null.
    for (QObject* o : propietario->children()) {
        if (auto* ds = qobject_cast<TDataSet*>(o)) lista << ds;
    }
    return lista;
}

// ---- fields

TCampo* TDataSet::FindField(const QString& nombre) const {
    // Data fields stand before calculated and lookup ones, so a data field wins when names
    // coincide.
    for (const auto& c : campos_) {
        if (c->FieldName().compare(nombre, Qt::CaseInsensitive) == 0) return c.get();
    }
    return nullptr;
}

TCampo& TDataSet::FieldByName(const QString& nombre) const {
    TCampo* c = FindField(nombre);
    if (!c) {
        throw ErrorOtro(QStringLiteral("No existe el campo %1 en %2").arg(nombre, objectName()));
    }
    return *c;
}

void TDataSet::CrearCampoDatos(const CampoDef& def) {
    // Data fields occupy the first nDatos_ places of campos_, and their index is both that place
    // and the position in Fila::valores. With 3 data fields and 2 extra ones, the new field enters
    // at 3 and the extra ones move to 4 and 5, but keep indexes 0 and 1, which refer to
    // Fila::extra.
    auto c = std::make_unique<TCampo>(this, def, ClaseCampo::Datos, nDatos_);
    if (def.tipo == TipoCampo::Autoinc) c->SetReadOnly(true);
    campos_.insert(campos_.begin() + nDatos_, std::move(c));
    ++nDatos_;
}

void TDataSet::QuitarCamposDatos(int desde) {
    // Removing from the tail leaves the indexes of the remaining fields valid. The removed TCampo
    // objects are destroyed, so no reference to them may be kept.
    if (desde >= nDatos_) return;
    campos_.erase(campos_.begin() + desde, campos_.begin() + nDatos_);
    nDatos_ = desde;
}

TCampo& TDataSet::AnadirCalculado(const QString& nombre, TipoCampo tipo, int tamano) {
    campos_.push_back(std::make_unique<TCampo>(this, CampoDef{nombre, tipo, tamano},
                                               ClaseCampo::Calculado, nExtra_++));
    return *campos_.back();
}

TCampo& TDataSet::AnadirBusqueda(const QString& nombre, TipoCampo tipo, int tamano,
                                 const TCampo::Busqueda& busqueda) {
    // Extra fields have their own count, shared by calculated and lookup fields, so adding one
    // does not disturb the data indexes.
    campos_.push_back(std::make_unique<TCampo>(this, CampoDef{nombre, tipo, tamano},
                                               ClaseCampo::Busqueda, nExtra_++));
    campos_.back()->busqueda_ = busqueda;
    campos_.back()->SetReadOnly(true);
    return *campos_.back();
}

Fila* TDataSet::FilaActiva() {
    // The order matters: a row being calculated or painted comes first, even during an edit, then
    // the edit buffer, then the current row of the window. With none of them the result is null
    // and fields read as empty.
    if (calculando_) return calculando_;
    if (estado_ == dsEdit || estado_ == dsInsert) return &edicion_;
    return pos_ >= 0 ? &ventana_[pos_] : nullptr;
}

const Fila* TDataSet::FilaActiva() const { return const_cast<TDataSet*>(this)->FilaActiva(); }

QVariant TDataSet::ValorDatos(const TCampo& c) const {
    const Fila* f = FilaActiva();
    return f ? f->valores.value(c.Indice()) : QVariant();
}

QVariant TDataSet::ValorExtra(const TCampo& c) {
    Fila* f = FilaActiva();
    if (!f) return {};
    // While a row is being calculated, its extra values are returned as they stand, so a
    // calculation that reads another calculated field does not start over.
    if (!f->extraListo && f != calculando_) CalcularExtras(*f);
    return f->extra.value(c.Indice());
}

QVariant TDataSet::ValorEn(Fila& fila, const TCampo& campo) {
    if (campo.Clase() == ClaseCampo::Datos) return fila.valores.value(campo.Indice());
    if (!fila.extraListo) CalcularExtras(fila);
    return fila.extra.value(campo.Indice());
}

QString TDataSet::DisplayTextEn(Fila& fila, const TCampo& campo) {
    Fila* antes = calculando_;
    // Makes this row the active one, so that a display hook that reads other fields sees this row
    // and not the current one. The guard restores the former row even if the hook throws.
    calculando_ = &fila;
    struct Restaurar {
        TDataSet* ds;
        Fila* f;
        ~Restaurar() { ds->calculando_ = f; }
    } r{this, antes};
    if (!fila.extraListo) CalcularExtras(fila);
    return campo.DisplayText();
}

void TDataSet::CalcularExtras(Fila& f) {
    f.extra = QVector<QVariant>(nExtra_);
    // Marked as ready before the work begins, so that reads made by the calculation itself do not
    // enter here again.
    f.extraListo = true;
    if (nExtra_ == 0) return;
    Fila* antes = calculando_;
    const EstadoDataSet estado = estado_;
    calculando_ = &f;
    struct Restaurar {
        TDataSet* ds;
        Fila* f;
        EstadoDataSet e;
        ~Restaurar() {
            ds->calculando_ = f;
            ds->estado_ = e;
        }
    } r{this, antes, estado};
    // Lookups are resolved before OnCalcFields, so the handler can use their results. A closed
    // lookup dataset leaves its field empty.
    for (const auto& c : campos_) {
        if (c->Clase() != ClaseCampo::Busqueda) continue;
        const TCampo::Busqueda& b = c->busqueda_;
        if (!b.dataset || !b.dataset->Active()) continue;
        QVariantList claves;
        bool vacia = false;
        for (const QString& n : b.camposClave.split(';', Qt::SkipEmptyParts)) {
            const QVariant v = FieldByName(n.trimmed()).AsVariant();
            // One missing part of a composite key is enough to skip the search, which could
            // otherwise match a row whose key is also NULL.
            vacia = vacia || !v.isValid() || v.isNull();
            claves << v;
        }
        if (!vacia) {
            f.extra[c->Indice()] = b.dataset->Lookup(b.camposBusqueda, claves, b.campoResultado);
        }
    }
    if (OnCalcFields) {
        // This state makes EscribirCampo send values to the row's extra part; the guard brings
        // back the former state, which may be an edit in progress.
        estado_ = dsCalcFields;
        OnCalcFields(*this);
    }
}

void TDataSet::EscribirCampo(TCampo& c, const QVariant& v) {
    if (estado_ == dsCalcFields) {
        // Handlers of OnCalcFields may write calculated fields only; a data field changed here
        // would alter the row merely by showing it.
        if (!c.EsCalculado() || !calculando_) {
            throw ErrorOtro("Sólo los campos calculados cambian mientras se calculan");
        }
        calculando_->extra[c.Indice()] = v;
        return;
    }
    if (estado_ != dsEdit && estado_ != dsInsert) {
        throw ErrorOtro(QStringLiteral("%1 no está en edición o inserción").arg(objectName()));
    }
    if (c.ReadOnly() || c.EsCalculado()) {
        throw EErrorConversion(
            QStringLiteral("El campo %1 no se puede modificar").arg(c.DisplayLabel()));
    }
    QVariant& hueco = edicion_.valores[c.Indice()];
    const QVariant anterior = hueco;
    // The new value is stored before OnValidate, so that the handler reads it through the field
    // like any other value.
    hueco = v;
    if (c.OnValidate) {
        try {
            c.OnValidate(c);
        } catch (...) {
            // The slot is looked up again instead of using hueco, since the handler may have
            // changed the row's values and left that reference stale.
            edicion_.valores[c.Indice()] = anterior;
            throw;
        }
    }
    modificado_ = true;
    // Calculated and lookup values may depend on this field, so they are worked out again at the
    // next read.
    edicion_.extraListo = false;
    if (Aviso()) emit CampoCambiado(&c);
    for (TDataSet* d : detalles_) {
        if (Aviso()) d->MaestroCambiado(false);
    }
}

// ---- opening and navigation

void TDataSet::CheckActive() const {
    if (estado_ == dsInactive) {
        throw ErrorOtro(QStringLiteral("No se puede hacer con %1 cerrado").arg(objectName()));
    }
}

void TDataSet::AnotarAviso(int tipo) {
    if (!Aviso()) {
        // Held notices are merged as bits: ten moves with controls disabled leave a single
        // AvisoFila for EnableControls.
        avisosPendientes_ |= tipo;
        return;
    }
    if (tipo & AvisoDatos) emit DatosCambiados();
    if (tipo & AvisoEstado) emit EstadoCambiado();
    if (tipo & AvisoFila) emit FilaCambiada();
    // Details follow both a change of row and a change of data, but only the latter forces them.
    if (tipo & (AvisoDatos | AvisoFila)) AvisarDetalles(tipo & AvisoDatos);
}

void TDataSet::AvisarDetalles(bool forzar) {
    // Works on a copy, because a detail may join or leave the list while being notified.
    const auto detalles = detalles_;
    for (TDataSet* d : detalles) d->MaestroCambiado(forzar);
}

void TDataSet::AnadirDetalle(TDataSet* d) { detalles_.push_back(d); }

void TDataSet::QuitarDetalle(TDataSet* d) {
    detalles_.erase(std::remove(detalles_.begin(), detalles_.end(), d), detalles_.end());
}

void TDataSet::EstablecerMaestro(TDataSet* m) {
    if (maestro_ == m) return;
    // Leaves the former master's list before joining the new one, so a dataset is in one list at
    // most. A null master just detaches it.
    if (maestro_) maestro_->QuitarDetalle(this);
    maestro_ = m;
    if (maestro_) maestro_->AnadirDetalle(this);
}

void TDataSet::Open() {
    if (Active()) return;
    try {
        // If preparing or the first read fails, everything is undone and the dataset ends closed,
        // with the cursor released and the error passed on. Notices and hooks come after the try
        // block, so an error in them does not close the dataset again.
        PrepararApertura();
        estado_ = dsBrowse;
        CargarInicio();
    } catch (...) {
        estado_ = dsInactive;
        ventana_.clear();
        pos_ = -1;
        LiberarCursor();
        throw;
    }
    AnotarAviso(AvisoDatos | AvisoEstado | AvisoFila);
    if (AfterOpen) AfterOpen(*this);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::Close() {
    if (!Active()) return;
    // An edit in progress is discarded, not posted. Code that wants to keep it must call Post or
    // CheckBrowseMode first.
    estado_ = dsInactive;
    modificado_ = false;
    ventana_.clear();
    edicion_ = original_ = Fila();
    pos_ = -1;
    bof_ = eof_ = true;
    LiberarCursor();
    AnotarAviso(AvisoDatos | AvisoEstado | AvisoFila);
}

void TDataSet::CargarInicio() {
    ventana_ = LeerDesdeInicio(kVentana);
    pos_ = ventana_.isEmpty() ? -1 : 0;
    inicioVentana_ = true;
    // A short read proves that the window holds the last row. A result of exactly kVentana rows
    // leaves this false, and Next finds the end with one more read.
    finVentana_ = ventana_.size() < kVentana;
    bof_ = true;
    eof_ = ventana_.isEmpty();
}

void TDataSet::Situar(const Fila& f) {
    // The window becomes this single row with neither end known, so the next step in either
    // direction reads from the source.
    ventana_ = {f};
    pos_ = 0;
    inicioVentana_ = finVentana_ = false;
    bof_ = eof_ = false;
}

void TDataSet::Recolocar(const Fila& ref) {
    // Chooses a new current row when ref is gone: the one after it, else the one before it.
    // Deleting the last of three rows leaves the second as current; deleting the only row leaves
    // pos_ at -1 with both end flags set. Only the place of ref matters, so it need not exist any
    // more.
    QVector<Fila> tras = LeerTras(ref, kVentana);
    if (!tras.isEmpty()) {
        ventana_ = std::move(tras);
        pos_ = 0;
        inicioVentana_ = false;
        finVentana_ = ventana_.size() < kVentana;
        bof_ = eof_ = false;
        return;
    }
    QVector<Fila> antes = LeerAntes(ref, kVentana);
    ventana_ = std::move(antes);
    pos_ = ventana_.size() - 1;
    inicioVentana_ = ventana_.size() < kVentana;
    finVentana_ = true;
    bof_ = ventana_.isEmpty();
    eof_ = ventana_.isEmpty();
}

void TDataSet::Releer() {
    // Does nothing when closed, so filters can be set before opening. An open dataset settles its
    // edit and returns to the first row.
    if (!Active()) return;
    CheckBrowseMode();
    RehacerVista();
    CargarInicio();
    AnotarAviso(AvisoDatos | AvisoFila);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::Movido() {
    AnotarAviso(AvisoFila);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    // The window is reused when it already holds the first row, so nothing is read.
    if (inicioVentana_ && !ventana_.isEmpty()) {
        pos_ = 0;
        bof_ = true;
        eof_ = false;
    } else {
        CargarInicio();
    }
    Movido();
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    if (finVentana_ && !ventana_.isEmpty()) {
        pos_ = ventana_.size() - 1;
    } else {
        ventana_ = LeerDesdeFin(kVentana);
        pos_ = ventana_.size() - 1;
        // Fewer rows than a window means that the whole result was read, so its beginning is here
        // too.
        inicioVentana_ = ventana_.size() < kVentana;
        finVentana_ = true;
    }
    // Last sets eof_ at once, while Next sets it only on trying to pass the last row.
    eof_ = true;
    bof_ = ventana_.isEmpty();
    Movido();
}

void TDataSet::Next() {
    CheckActive();
    CheckBrowseMode();
    if (pos_ < 0) {
        eof_ = true;
        return;
    }
    if (pos_ + 1 < ventana_.size()) {
        ++pos_;
    } else if (finVentana_) {
        // The current row stays on the last one; only eof_ changes, and no scroll notice or hook
        // is raised.
        eof_ = true;
        return;
    } else {
        QVector<Fila> nuevas = LeerTras(ventana_[pos_], kVentana);
        if (nuevas.isEmpty()) {
            finVentana_ = true;
            eof_ = true;
            return;
        }
        // The row left behind stays, so that a step back reads nothing.
        Fila ultima = std::move(ventana_[pos_]);
        // Measured before the old row is added in front, so that it counts only the rows just
        // read.
        finVentana_ = nuevas.size() < kVentana;
        nuevas.prepend(std::move(ultima));
        ventana_ = std::move(nuevas);
        // Place 0 is the row just left and place 1 the first new one. What lies before place 0 is
        // unknown to the window, hence inicioVentana_ is false.
        pos_ = 1;
        inicioVentana_ = false;
    }
    bof_ = eof_ = false;
    Movido();
}

void TDataSet::Prior() {
    CheckActive();
    CheckBrowseMode();
    if (pos_ < 0) {
        bof_ = true;
        return;
    }
    if (pos_ > 0) {
        --pos_;
    } else if (inicioVentana_) {
        bof_ = true;
        return;
    } else {
        QVector<Fila> nuevas = LeerAntes(ventana_[pos_], kVentana);
        if (nuevas.isEmpty()) {
            inicioVentana_ = true;
            bof_ = true;
            return;
        }
        // Fewer rows than requested means that the first row of the result has been reached.
        inicioVentana_ = nuevas.size() < kVentana;
        nuevas.append(std::move(ventana_[pos_]));
        ventana_ = std::move(nuevas);
        // The old row is now last, so the one before it is at size - 2: 40 rows read plus the old
        // one make 41, and the current place is 39.
        pos_ = ventana_.size() - 2;
        finVentana_ = false;
    }
    bof_ = eof_ = false;
    Movido();
}

int TDataSet::MoveBy(int distancia) {
    // Returns the steps really taken, negative when going back. From the second of three rows,
    // MoveBy(5) reaches the third, then sets eof_ without moving, and returns 1.
    int movidas = 0;
    while (distancia > 0 && !Eof()) {
        Next();
        if (!Eof()) ++movidas;
        --distancia;
    }
    while (distancia < 0 && !Bof()) {
        Prior();
        if (!Bof()) --movidas;
        ++distancia;
    }
    return movidas;
}

qint64 TDataSet::ContarFilas() {
    // Counts by reading the view in blocks, each starting after the last row of the one before.
    // The cost grows with the result, so a source that can count faster overrides it, as TConsulta
    // does when no filter is on.
    qint64 n = 0;
    QVector<Fila> bloque = LeerDesdeInicio(kVentana);
    while (!bloque.isEmpty()) {
        n += bloque.size();
        if (bloque.size() < kVentana) break;
        bloque = LeerTras(bloque.last(), kVentana);
    }
    return n;
}

qint64 TDataSet::PosicionDe(const Fila& f) {
    qint64 n = 0;
    QVector<Fila> bloque = LeerDesdeInicio(kVentana);
    while (!bloque.isEmpty()) {
        for (const Fila& g : bloque) {
            // Rows are matched by id, not by content. A row that is not in the view gives the
            // total number of rows.
            if (g.id == f.id) return n;
            ++n;
        }
        if (bloque.size() < kVentana) break;
        bloque = LeerTras(bloque.last(), kVentana);
    }
    return n;
}

int TDataSet::RecordCount() {
    CheckActive();
    return int(ContarFilas());
}

int TDataSet::RecNo() {
    CheckActive();
    // Numbers start at 1; 0 means a row being inserted or no row at all.
    if (estado_ == dsInsert) return 0;
    if (pos_ < 0) return 0;
    return int(PosicionDe(ventana_[pos_])) + 1;
}

QVector<Fila> TDataSet::FilasTras(const Fila& fila, int cuantas) {
    // Reads around any given row without moving the current one or touching the window.
    CheckActive();
    return LeerTras(fila, cuantas);
}

QVector<Fila> TDataSet::FilasAntes(const Fila& fila, int cuantas) {
    CheckActive();
    return LeerAntes(fila, cuantas);
}

QList<TDataSet::CondicionBusqueda> TDataSet::Condiciones(const QString& campos,
                                                         const QVariantList& valores,
                                                         int opciones) const {
    const QStringList nombres = campos.split(';', Qt::SkipEmptyParts);
    // Fields and values pair up by position: "Serie;Numero" needs exactly two values.
    if (nombres.size() != valores.size()) {
        throw ErrorOtro(QStringLiteral("Búsqueda con %1 campos y %2 valores")
                            .arg(nombres.size())
                            .arg(valores.size()));
    }
    QList<CondicionBusqueda> c;
    for (int i = 0; i < nombres.size(); ++i) {
        TCampo& campo = FieldByName(nombres[i].trimmed());
        // Matching looks only at the stored values of a row, so calculated and lookup fields
        // cannot be searched.
        if (campo.Clase() != ClaseCampo::Datos) {
            throw ErrorOtro(
                QStringLiteral("No se puede buscar por el campo %1").arg(campo.FieldName()));
        }
        CondicionBusqueda b;
        b.campo = campo.Indice();
        const bool texto = campo.Tipo() == TipoCampo::Alfa || campo.Tipo() == TipoCampo::Memo;
        // A partial key is a piece of text: it is not cut to the field's size.
        b.valor = texto && (opciones & loPartialKey) ? QVariant(valores[i].toString())
                                                     : campo.Convertir(valores[i]);
        // Case and partial options apply to text fields only; for other types they are ignored and
        // the match is exact.
        b.sinMayusculas = texto && (opciones & loCaseInsensitive);
        b.parcial = texto && (opciones & loPartialKey);
        c << b;
    }
    return c;
}

bool TDataSet::Coincide(Fila& f, const QList<CondicionBusqueda>& c) {
    for (const CondicionBusqueda& b : c) {
        const QVariant& v = f.valores[b.campo];
        if (b.parcial) {
            const QString s = v.toString(), p = b.valor.toString();
            // Both sides go through the same key function, so a prefix is compared in the form the
            // whole value would have.
            const bool ok =
                b.sinMayusculas ? ClaveEspanol(s).startsWith(ClaveEspanol(p)) : s.startsWith(p);
            if (!ok) return false;
        } else if (CompararValores(v, b.valor, b.sinMayusculas) != 0) {
            return false;
        }
    }
    return true;
}

std::optional<Fila> TDataSet::BuscarFila(const QList<CondicionBusqueda>& c, bool enVista) {
    // Here the view is the source's rows less those the filter drops.
    struct Restaurar {
        bool& filtrado;
        bool antes;
        ~Restaurar() { filtrado = antes; }
    } restaurar{filtrado_, filtrado_};
    // Turning the filter off lets the block reads return every row. The guard puts the flag back
    // on any exit, including an error while reading.
    if (!enVista) filtrado_ = false;
    QVector<Fila> bloque = LeerDesdeInicio(kVentana);
    while (!bloque.isEmpty()) {
        for (Fila& f : bloque) {
            if (Coincide(f, c)) return f;
        }
        if (bloque.size() < kVentana) break;
        bloque = LeerTras(bloque.last(), kVentana);
    }
    return std::nullopt;
}

bool TDataSet::Locate(const QString& campos, const QVariantList& valores, int opciones) {
    CheckActive();
    // An edit in progress is settled even if the search then finds nothing. After a failed search
    // the current row does not change.
    CheckBrowseMode();
    QList<CondicionBusqueda> c;
    try {
        c = Condiciones(campos, valores, opciones);
    } catch (const EErrorConversion&) {
        return false;  // a value the field cannot hold is in no row
    }
    // With loTodasLasFilas the row found may be one that the filter hides; it becomes current all
    // the same.
    std::optional<Fila> f = BuscarFila(c, !(opciones & loTodasLasFilas));
    if (!f) return false;
    Situar(*f);
    Movido();
    return true;
}

QVariant TDataSet::Lookup(const QString& campos, const QVariantList& valores,
                          const QString& resultado) {
    CheckActive();
    QList<CondicionBusqueda> c;
    try {
        c = Condiciones(campos, valores, 0);
    } catch (const EErrorConversion&) {
        return {};
    }
    // Searches without the filter and works on a copy of the row, so neither the current row nor
    // an edit in progress is affected.
    std::optional<Fila> f = BuscarFila(c, false);
    if (!f) return {};
    const QStringList nombres = resultado.split(';', Qt::SkipEmptyParts);
    // One result field gives its value directly; "Nombre;Ciudad" gives a list of two values in
    // that order.
    if (nombres.size() == 1) return ValorEn(*f, FieldByName(nombres.first().trimmed()));
    QVariantList valoresFila;
    for (const QString& n : nombres) valoresFila << ValorEn(*f, FieldByName(n.trimmed()));
    return valoresFila;
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    Reabrir();
    if (pos_ < 0) {
        CargarInicio();
    } else {
        // A copy is needed because Situar and Recolocar replace the window. The same id is looked
        // for in the new result; for a TConsulta it is an ordinal, so the position is kept,
        // whatever row is now there.
        const Fila actual = ventana_[pos_];
        std::optional<Fila> f = LeerFila(actual.id, true);
        if (f) {
            Situar(*f);
        } else {
            Recolocar(actual);
        }
    }
    AnotarAviso(AvisoDatos | AvisoFila);
}

TBookmark TDataSet::GetBookmark() const {
    // An empty bookmark means no row, and GotoBookmark answers false to it.
    if (estado_ == dsInactive || pos_ < 0) return {};
    return ventana_[pos_].id;
}

bool TDataSet::GotoBookmark(const TBookmark& marca) {
    CheckActive();
    CheckBrowseMode();
    if (marca.isEmpty()) return false;
    // A row already in the window is reached without reading, and the window stays as it is.
    for (int i = 0; i < ventana_.size(); ++i) {
        if (ventana_[i].id == marca) {
            pos_ = i;
            bof_ = eof_ = false;
            Movido();
            return true;
        }
    }
    std::optional<Fila> f = LeerFila(marca, true);
    if (!f) return false;
    Situar(*f);
    Movido();
    return true;
}

// ---- filters

void TDataSet::SetFilter(const QString& texto) {
    // One term is a field, an operator and a quoted text, a number or NULL, and terms are joined
    // only by AND. "Nota='l''hora' AND Saldo>=10,5" gives two conditions: Nota = l'hora and Saldo
    // >= 10,5, both values still as text until Tipadas converts them.
    static const QRegularExpression termino(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(<>|<=|>=|=|<|>)\s*)"
                       R"(('(?:[^']|'')*'|[-+]?[0-9]+(?:[.,][0-9]+)?|NULL)\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression y(QStringLiteral(R"(^\s*AND\s+)"),
                                      QRegularExpression::CaseInsensitiveOption);
    QList<CondicionFiltro> condiciones;
    QString resto = texto;
    while (!resto.trimmed().isEmpty()) {
        const QRegularExpressionMatch m = termino.match(resto);
        if (!m.hasMatch()) {
            throw ErrorOtro(QStringLiteral("No se entiende el filtro «%1»").arg(texto));
        }
        CondicionFiltro c{m.captured(1), m.captured(2), {}};
        const QString valor = m.captured(3);
        if (valor.startsWith('\'')) {
            c.valor = valor.mid(1, valor.size() - 2).replace("''", "'");
        } else if (valor.compare("NULL", Qt::CaseInsensitive) != 0) {
            c.valor = valor;
        }
        condiciones << c;
        resto = resto.mid(m.capturedLength());
        if (resto.trimmed().isEmpty()) break;
        const QRegularExpressionMatch my = y.match(resto);
        if (!my.hasMatch()) {
            throw ErrorOtro(QStringLiteral("No se entiende el filtro «%1»").arg(texto));
        }
        resto = resto.mid(my.capturedLength());
    }
    // Nothing is stored until the whole text has been understood, so a text with an error leaves
    // the previous filter in force.
    filtroTexto_ = texto;
    SetCondicionesFiltro(condiciones);
}

void TDataSet::SetCondicionesFiltro(const QList<CondicionFiltro>& condiciones) {
    // Only operators are checked here. Field names and values are checked by Tipadas when the
    // filter is used, so a filter may be set before the fields exist.
    for (const CondicionFiltro& c : condiciones) {
        static const QStringList ops = {"=", "<>", "<", "<=", ">", ">=", kContiene};
        if (!ops.contains(c.operador)) {
            throw ErrorOtro(QStringLiteral("Operador de filtro no válido: %1").arg(c.operador));
        }
    }
    filtro_ = condiciones;
    if (filtrado_) Releer();
}

void TDataSet::SetFiltered(bool v) {
    if (filtrado_ == v) return;
    filtrado_ = v;
    Releer();
}

QList<CondicionFiltro> TDataSet::FiltroTipado() const {
    if (!filtrado_) return {};
    return Tipadas(filtro_);
}

QList<CondicionFiltro> TDataSet::Tipadas(const QList<CondicionFiltro>& condiciones) const {
    QList<CondicionFiltro> res;
    for (const CondicionFiltro& c : condiciones) {
        TCampo& campo = FieldByName(c.campo);
        if (campo.Clase() != ClaseCampo::Datos) {
            throw ErrorOtro(QStringLiteral("No se puede filtrar por el campo %1").arg(c.campo));
        }
        const bool nulo = !c.valor.isValid() || c.valor.isNull();
        // NULL has no order and contains nothing, so only "=" and "<>" accept it.
        if (nulo && c.operador != "=" && c.operador != "<>") {
            throw ErrorOtro(QStringLiteral("Filtro no válido sobre %1").arg(c.campo));
        }
        if (c.operador == kContiene) {
            if (campo.Tipo() != TipoCampo::Alfa && campo.Tipo() != TipoCampo::Memo) {
                throw ErrorOtro(QStringLiteral("Filtro no válido sobre %1").arg(c.campo));
            }
            // A piece of text: neither converted nor cut to the column's size.
            res << CondicionFiltro{campo.FieldName(), c.operador, c.valor.toString()};
            continue;
        }
        res << CondicionFiltro{campo.FieldName(), c.operador,
                               nulo ? QVariant() : campo.Convertir(c.valor)};
    }
    return res;
}

bool TDataSet::CumpleFiltro(Fila& f) {
    for (const CondicionFiltro& c : FiltroTipado()) {
        const QVariant& v = f.valores[FieldByName(c.campo).Indice()];
        const bool nulo = !v.isValid() || v.isNull();
        if (!c.valor.isValid()) {
            // "= NULL" wants a row without a value and "<> NULL" one with a value.
            if (nulo != (c.operador == "=")) return false;
            continue;
        }
        if (c.operador == kContiene) {
            // An empty piece of text restricts nothing, so rows with NULL pass as well.
            if (c.valor.toString().isEmpty()) continue;
            if (nulo ||
                !CoincidePlegado(PlegarTexto(v.toString()), PlegarTexto(c.valor.toString())))
                return false;
            continue;
        }
        // A NULL in the row fails every comparison with a value, even "<>", as in SQL: Zona <> 'A'
        // does not return rows without Zona.
        if (nulo || !CumpleOperador(CompararValores(v, c.valor, false), c.operador)) return false;
    }
    return true;
}

// ---- editing

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (estado_ == dsEdit || estado_ == dsInsert) {
        // A changed row is posted and an untouched one is dropped, so an insertion nobody filled
        // in leaves no empty row. If Post throws, the caller's move does not take place and the
        // edit goes on.
        if (modificado_) {
            Post();
        } else {
            Cancel();
        }
    }
}

void TDataSet::EmpezarInsercion(bool anexar) {
    CheckActive();
    CheckBrowseMode();
    if (SoloLectura()) throw ErrorOtro(QStringLiteral("%1 es de sólo lectura").arg(objectName()));
    edicion_ = Fila();
    edicion_.valores = QVector<QVariant>(nDatos_);
    // The link to the master is filled in before OnNewRecord, so the handler can already read it.
    LlenarEnlaceMaestro(edicion_);
    original_ = edicion_;
    anexando_ = anexar;
    // The state must be set before the handler runs, because EscribirCampo refuses values outside
    // an edit or insertion.
    estado_ = dsInsert;
    modificado_ = false;
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        estado_ = dsBrowse;
        edicion_ = Fila();
        AnotarAviso(AvisoEstado | AvisoFila);
        throw;
    }
    // Values of the new-record handler alone do not make a row worth keeping.
    modificado_ = false;
    edicion_.extraListo = false;
    AnotarAviso(AvisoEstado | AvisoFila);
}

void TDataSet::Append() { EmpezarInsercion(true); }

void TDataSet::Insert() { EmpezarInsercion(false); }

void TDataSet::Edit() {
    CheckActive();
    if (estado_ == dsEdit || estado_ == dsInsert) return;
    // With no row to edit, the call becomes an insertion.
    if (pos_ < 0) {
        Insert();
        return;
    }
    if (SoloLectura()) throw ErrorOtro(QStringLiteral("%1 es de sólo lectura").arg(objectName()));
    if (BeforeEdit) BeforeEdit(*this);
    // The row is read again, so that the edit starts from what is stored now.
    const Fila actual = ventana_[pos_];
    std::optional<Fila> fresca = LeerFila(actual.id, false);
    if (!fresca) {
        // The row has gone: the window moves to a neighbour and the views are told before the
        // error is thrown.
        Recolocar(actual);
        AnotarAviso(AvisoDatos | AvisoFila);
        throw EErrorBD(CategoriaErrorBD::CambiadoPorOtro,
                       " El registro ha sido borrado por otro usuario ");
    }
    ventana_[pos_] = *fresca;
    edicion_ = *fresca;
    edicion_.extraListo = false;
    // Keeps the row as it was read, which ActualizarFila receives beside the new values.
    original_ = edicion_;
    modificado_ = false;
    estado_ = dsEdit;
    AnotarAviso(AvisoEstado | AvisoFila);
    if (AfterEdit) AfterEdit(*this);
}

void TDataSet::GrabarInterno() {
    for (int i = 0; i < nDatos_; ++i) {
        const TCampo& c = *campos_[i];
        const QVariant& v = edicion_.valores[i];
        // An autoincrement field may be empty at this point, so it is left out of the check.
        if (c.Required() && c.Tipo() != TipoCampo::Autoinc && (!v.isValid() || v.isNull())) {
            throw EErrorBD(CategoriaErrorBD::Requerido,
                           QStringLiteral("El campo %1 debe tener un valor").arg(c.DisplayLabel()));
        }
    }
    // The write works on a copy, so if it fails edicion_ keeps what was typed and Post can be
    // tried again. It is taken before AntesDeEscribir runs, so the row written is the one that
    // stands here.
    Fila grabada = edicion_;
    const auto escribir = [&] {
        if (estado_ == dsInsert) {
            InsertarFila(grabada);
        } else {
            ActualizarFila(grabada, original_);
        }
    };
    // An edit without changes writes nothing and only returns to browsing.
    if (estado_ == dsInsert || modificado_) {
        if (AntesDeEscribir && base_) {
            // The hook and the write share one transaction, so an error in the write also undoes
            // what the hook did in the database.
            base_->EnTransaccionPropia([&] {
                AntesDeEscribir(*this);
                escribir();
            });
        } else {
            escribir();
        }
    }
    // Reached only after a successful write; until then the dataset stays in edit or insert state.
    estado_ = dsBrowse;
    modificado_ = false;
    edicion_ = original_ = Fila();
    PosicionarTrasGrabar(grabada);
}

void TDataSet::PosicionarTrasGrabar(const Fila& grabada) {
    std::optional<Fila> f = LeerFila(grabada.id, true);
    if (f) {
        Situar(*f);
    } else {
        // The row no longer belongs to the view (a filter, a range): its neighbour is current.
        Recolocar(grabada);
    }
}

void TDataSet::Post() {
    CheckActive();
    if (estado_ != dsEdit && estado_ != dsInsert) return;
    if (BeforePost) BeforePost(*this);
    for (;;) {
        try {
            GrabarInterno();
            break;
        } catch (const EErrorBD& e) {
            if (!OnPostError) throw;
            AccionError accion = AccionError::Fallar;
            OnPostError(*this, e, accion);
            // A retry needs the edit to be still open. If the row was written and the error came
            // from reading it back, the state is already dsBrowse and writing again would be
            // wrong.
            if (accion == AccionError::Reintentar && (estado_ == dsEdit || estado_ == dsInsert)) {
                continue;
            }
            if (accion == AccionError::Fallar) throw;
            Abortar();
        }
    }
    AnotarAviso(AvisoDatos | AvisoEstado | AvisoFila);
    if (AfterPost) AfterPost(*this);
}

void TDataSet::Cancel() {
    CheckActive();
    if (estado_ != dsEdit && estado_ != dsInsert) return;
    if (BeforeCancel) BeforeCancel(*this);
    // pos_ was not touched by the edit or insertion, so the row that was current before is current
    // again.
    estado_ = dsBrowse;
    modificado_ = false;
    edicion_ = original_ = Fila();
    AnotarAviso(AvisoEstado | AvisoFila);
    if (AfterCancel) AfterCancel(*this);
}

void TDataSet::Delete() {
    CheckActive();
    // A row being inserted is not stored yet, so deleting it only means cancelling.
    if (estado_ == dsInsert) {
        Cancel();
        return;
    }
    if (estado_ == dsEdit) Cancel();
    if (pos_ < 0) throw ErrorOtro(QStringLiteral("No hay ningún registro que borrar"));
    if (SoloLectura()) throw ErrorOtro(QStringLiteral("%1 es de sólo lectura").arg(objectName()));
    if (BeforeDelete) BeforeDelete(*this);
    // Copied because Recolocar replaces the window and still needs the place of the deleted row.
    const Fila actual = ventana_[pos_];
    BorrarFila(actual);
    Recolocar(actual);
    AnotarAviso(AvisoDatos | AvisoFila);
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

// ---- controls

void TDataSet::DisableControls() { ++controlesOff_; }

void TDataSet::EnableControls() {
    // Calls nest, and only the one that matches the first DisableControls releases the notices. A
    // surplus call is ignored, so the count never goes below zero.
    if (controlesOff_ == 0) return;
    if (--controlesOff_ == 0 && avisosPendientes_) {
        const int pendientes = avisosPendientes_;
        // Cleared before notifying, so that notices held back by a listener during the call are
        // not lost.
        avisosPendientes_ = 0;
        // AvisoDatos is added because several changes were merged, and the window may have changed
        // in ways a row notice alone would not show.
        AnotarAviso(pendientes | AvisoDatos);
    }
}
