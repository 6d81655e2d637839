#pragma once
// A dataset is a cursor over rows in an order: it holds a small window of rows read with keyset
// queries and moves over them; nothing reads a whole table. Tables (TTabla) and query results
// (TConsulta) share the navigation, the edit buffer, the fields and the events here.
//
// The rules of the events are the shop's old ones: a handler gets the dataset; throwing
// EAbortar (Abortar()) from a before-event stops the operation silently and leaves the dataset
// as it was (a row in edit stays in edit); OnPostError chooses to fail, abort or retry, and may
// Cancel from inside.
//
// Windows follow a dataset through its signals; detail datasets follow their master through a
// direct link. DisableControls holds back both until EnableControls.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/campo.h"
#include "platform/db/error_bd.h"
#include "platform/db/fila.h"

class TBaseDatos;

enum EstadoDataSet { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// loTodasLasFilas: the locate looks among every row of the source, whatever the filter, range
// and master, as a rule finding a row by key on a shared dataset must.
enum OpcionLocate { loCaseInsensitive = 1, loPartialKey = 2, loTodasLasFilas = 4 };

enum class AccionError { Fallar, Abortar, Reintentar };

// One term of a filter: field, operator ("=", "<>", "<", "<=", ">", ">=", kContiene), value. A
// NULL value with "=" or "<>" tests for a missing value. The value is converted to the field's
// type, so a date filter compares dates. kContiene, only for text fields, is the typed-text
// search: the rows whose text holds the value, ignoring case and accents (PlegarTexto), anywhere
// in it, or at its start when the value is shorter than kMinimoContiene characters; every
// character of the value stands for itself.
inline const QString kContiene = QStringLiteral("contiene");

struct CondicionFiltro {
    QString campo;
    QString operador;
    QVariant valor;
};

class TDataSet : public QObject {
    Q_OBJECT
  public:
    using Evento = std::function<void(TDataSet&)>;
    using EventoError = std::function<void(TDataSet&, const EErrorBD&, AccionError&)>;

    // The owner (a data module or a window) lists its datasets in creation order as its
    // QObject children: see DataSetsDe.
    explicit TDataSet(TBaseDatos* base, QObject* propietario = nullptr);
    ~TDataSet() override;

    TBaseDatos* Database() const { return base_; }
    // The datasets owned by a component, in creation order.
    static QList<TDataSet*> DataSetsDe(const QObject* propietario);

    void Open();
    void Close();
    bool Active() const { return estado_ != dsInactive; }
    void SetActive(bool activo) { activo ? Open() : Close(); }
    EstadoDataSet State() const { return estado_; }

    int FieldCount() const { return campos_.size(); }
    TCampo& Fields(int i) const { return *campos_[i]; }
    TCampo* FindField(const QString& nombre) const;    // ignoring case; nullptr when absent
    TCampo& FieldByName(const QString& nombre) const;  // ignoring case; EErrorBD when absent
    // A calculated field, filled by OnCalcFields.
    TCampo& AnadirCalculado(const QString& nombre, TipoCampo tipo, int tamano = 1);
    // A lookup field: see TCampo::Busqueda.
    TCampo& AnadirBusqueda(const QString& nombre, TipoCampo tipo, int tamano,
                           const TCampo::Busqueda& busqueda);

    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distancia);  // the rows actually moved
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return pos_ < 0 && estado_ != dsInsert; }
    // Counts with a query each time it is asked.
    int RecordCount();
    // The current row's position from 1 (a query each time); 0 when empty.
    int RecNo();

    // The first row in the current order whose fields ("A;B") hold the values, among the rows
    // of the view unless loTodasLasFilas; the cursor stays when there is none.
    bool Locate(const QString& campos, const QVariantList& valores, int opciones = 0);
    // The value of `resultado` in the row whose fields hold the values, without moving; NULL
    // when there is none. Several result fields ("A;B") give a QVariantList of their values.
    // A lookup sees every row of the source, whatever this dataset's filter, range or master
    // and wherever it stands: many windows share a dataset, and none may change what another's
    // lookup reads.
    QVariant Lookup(const QString& campos, const QVariantList& valores, const QString& resultado);
    // Reads the current row again (other stations' changes show), keeping the position; when
    // the row is gone, the next one becomes current.
    void Refresh();
    TBookmark GetBookmark() const;
    bool GotoBookmark(const TBookmark& marca);

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modificado_; }
    // Posts a modified edit, cancels an unmodified one.
    void CheckBrowseMode();
    bool CanModify() const { return !SoloLectura(); }

    // "Campo op valor [AND ...]", e.g. "Abierto = 'S'" or "Fecha >= '01/02/2024'".
    void SetFilter(const QString& texto);
    QString Filter() const { return filtroTexto_; }
    void SetCondicionesFiltro(const QList<CondicionFiltro>& condiciones);
    const QList<CondicionFiltro>& CondicionesFiltro() const { return filtro_; }
    void SetFiltered(bool v);
    bool Filtered() const { return filtrado_; }

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlesOff_ > 0; }

    Evento BeforePost, AfterPost, OnNewRecord, BeforeEdit, AfterEdit, BeforeDelete, AfterDelete,
        AfterOpen, BeforeCancel, AfterCancel, AfterScroll, OnCalcFields;
    // Runs inside the post's transaction, just before the row is written, with the edit buffer
    // still readable: a check that must see what other stations stored up to that moment and
    // hold until the row is written. It shows nothing; a throw fails the post (OnPostError).
    Evento AntesDeEscribir;
    EventoError OnPostError;

    // For the item models, which show rows next to each other without moving the cursor: the
    // rows the cursor holds now (consecutive in the order, the current one at PosicionLeida,
    // -1 when none), whether they start at the first row and end at the last, and the rows
    // after or before a row, read by their keys.
    const QVector<Fila>& FilasLeidas() const { return ventana_; }
    int PosicionLeida() const { return pos_; }
    bool LeidasDesdeElPrincipio() const { return inicioVentana_; }
    bool LeidasHastaElFinal() const { return finVentana_; }
    QVector<Fila> FilasTras(const Fila& fila, int cuantas);
    QVector<Fila> FilasAntes(const Fila& fila, int cuantas);
    // The value of a field in any row.
    QVariant ValorEn(Fila& fila, const TCampo& campo);
    QString DisplayTextEn(Fila& fila, const TCampo& campo);
    // Makes the row of that bookmark current (posting a pending edit first).
    bool IrA(const TBookmark& marca) { return GotoBookmark(marca); }
    bool Anexando() const { return estado_ == dsInsert && anexando_; }

  signals:
    void EstadoCambiado();
    void FilaCambiada();
    void DatosCambiados();
    void CampoCambiado(TCampo* campo);

  protected:
    struct CondicionBusqueda {
        int campo;
        QVariant valor;  // typed for the field
        bool sinMayusculas = false;
        bool parcial = false;
    };

    // What a kind of dataset provides. Rows come back in ascending order of the view.
    virtual void PrepararApertura() = 0;
    virtual void LiberarCursor() {}
    virtual QVector<Fila> LeerDesdeInicio(int n) = 0;
    virtual QVector<Fila> LeerDesdeFin(int n) = 0;
    virtual QVector<Fila> LeerTras(const Fila& ref, int n) = 0;
    virtual QVector<Fila> LeerAntes(const Fila& ref, int n) = 0;
    // The row of that identity, within the view or anywhere in the table.
    virtual std::optional<Fila> LeerFila(const QVariantList& id, bool enVista) = 0;
    virtual qint64 ContarFilas();
    virtual qint64 PosicionDe(const Fila& f);  // rows before f in the view
    // The first row in the current order that meets the conditions: among the rows of the view,
    // or among every row of the source (the whole table, the query's whole result).
    virtual std::optional<Fila> BuscarFila(const QList<CondicionBusqueda>& c, bool enVista);
    virtual void Reabrir() {}       // before a refresh
    virtual void RehacerVista() {}  // the filter, range or master changed
    virtual bool SoloLectura() const { return true; }
    virtual void InsertarFila(Fila&) {}
    virtual void ActualizarFila(Fila&, const Fila&) {}
    virtual void BorrarFila(const Fila&) {}
    // A new row takes the master's values in its link fields.
    virtual void LlenarEnlaceMaestro(Fila&) {}
    // The master moved or changed; `forzar` when its data may have changed under the same row.
    virtual void MaestroCambiado(bool /*forzar*/) {}
    void AnadirDetalle(TDataSet* d);
    void QuitarDetalle(TDataSet* d);
    void EstablecerMaestro(TDataSet* m);
    TDataSet* Maestro() const { return maestro_; }

    // The fields: data fields first, in the row's order.
    void CrearCampoDatos(const CampoDef& def);
    void QuitarCamposDatos(int desde = 0);
    int CamposDatos() const { return nDatos_; }
    TCampo* CampoDatos(int i) const { return campos_[i].get(); }
    bool CumpleFiltro(Fila& f);  // the filter checked on typed values, for cursors without SQL
    bool Coincide(Fila& f, const QList<CondicionBusqueda>& c);
    QList<CondicionFiltro> FiltroTipado() const;  // the filter with values typed for the fields
    // Conditions checked and with their values typed for the fields, as a filter's are.
    QList<CondicionFiltro> Tipadas(const QList<CondicionFiltro>& condiciones) const;
    // The view changed (order, range, filter, master): read again from the first row.
    void Releer();
    void Recolocar(const Fila& ref);
    void CheckActive() const;
    bool Aviso() const { return controlesOff_ == 0; }
    void AnotarAviso(int tipo);

    // Puts a row read by the subclass in place as the current one, alone in the window.
    void Situar(const Fila& f);
    void CargarInicio();
    void Movido();  // signals and AfterScroll after a move
    enum Avisos { AvisoEstado = 1, AvisoFila = 2, AvisoDatos = 4 };

    static constexpr int kVentana = 100;

  private:
    friend class TCampo;
    friend class TBaseDatos;

    Fila* FilaActiva();
    const Fila* FilaActiva() const;
    QVariant ValorDatos(const TCampo& c) const;
    QVariant ValorExtra(const TCampo& c);
    void CalcularExtras(Fila& f);
    void EscribirCampo(TCampo& c, const QVariant& v);
    void EmpezarInsercion(bool anexar);
    void GrabarInterno();
    void PosicionarTrasGrabar(const Fila& grabada);
    void AvisarDetalles(bool forzar);
    QList<CondicionBusqueda> Condiciones(const QString& campos, const QVariantList& valores,
                                         int opciones) const;

    TBaseDatos* base_;
    EstadoDataSet estado_ = dsInactive;
    std::vector<std::unique_ptr<TCampo>> campos_;
    int nDatos_ = 0;
    int nExtra_ = 0;

    QVector<Fila> ventana_;
    int pos_ = -1;
    bool inicioVentana_ = false, finVentana_ = false;
    bool bof_ = true, eof_ = true;

    Fila edicion_;
    Fila original_;
    bool modificado_ = false;
    bool anexando_ = false;
    Fila* calculando_ = nullptr;

    QString filtroTexto_;
    QList<CondicionFiltro> filtro_;
    bool filtrado_ = false;

    int controlesOff_ = 0;
    int avisosPendientes_ = 0;

    TDataSet* maestro_ = nullptr;
    std::vector<TDataSet*> detalles_;
};
