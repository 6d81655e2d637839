#pragma once
// How one of the shop's small code tables is kept: what its list window shows, the orders its
// tabs choose, what its editor edits and how a new row gets its key. The list and editor windows
// read this description; the tables differ only here.
//
// Texts are kept untranslated and looked up in the "TextosMaestros" dictionary when a window
// shows them.

#include <QList>
#include <QString>

#include <functional>

class TTabla;

// A column of the list's grid.
struct ColumnaMaestro {
    QString campo;
    QString titulo;
};

// A tab above the grid: the order it sets on the dataset (an index name; empty for the primary
// key) and the field the search dialog looks in while the tab is chosen.
struct OrdenMaestro {
    QString titulo;
    QString indice;
    QString campoBusqueda;
    QString etiquetaBusqueda;
};

// An item of a drop-down list: the text shown and the value stored.
struct OpcionMaestro {
    QString texto;
    QString valor;
};

// A field of the editor, in entry order. Fields with the same `grupo` heading sit together in
// one box; a field with `opciones` is a drop-down list of those items only.
struct CampoMaestro {
    QString campo;
    QString etiqueta;
    QString grupo;
    int longitud = 0;  // the most characters typed, when the column size does not say it
    QList<OpcionMaestro> opciones;
};

enum class ClaveNueva {
    Propuesta,  // one above the highest key of the table
    Tecleada,   // the user types it
};

enum class BotonBuscar {
    Dialogo,   // the toolbar button and the pop-up item open the search dialog
    SoloMenu,  // only the pop-up item, which does nothing
    Ninguno,   // neither: the grid's own search serves
};

enum class BotonImprimir {
    Listado,     // runs the table's listing
    SinListado,  // shown, does nothing
    Ninguno,     // not shown
};

struct DescripcionMaestro {
    QString claseLista;  // "TGridColores", the name the main window opens it by
    QString tituloLista;
    QString claseEditor;  // "TMantColores"
    QString tituloEditor;
    // The data module's dataset of the table; the windows work directly on it.
    std::function<TTabla*()> tabla;
    QString campoClave;
    ClaveNueva claveNueva = ClaveNueva::Tecleada;
    QList<ColumnaMaestro> columnas;
    QList<OrdenMaestro> ordenes;
    QList<CampoMaestro> campos;
    bool imagen = false;  // the editor shows the picture of `Imagen`
    BotonBuscar buscar = BotonBuscar::Dialogo;
    // The grid's columns can be hidden and moved, and their layout is kept per user.
    bool disposicion = false;
    // The navigator also reads the table again, to show what other stations changed.
    bool refrescar = false;

    BotonImprimir imprimir = BotonImprimir::Listado;
    QString listado;  // the main window's listing item ("MenuColores1")
    QString tituloListado;
    QString textoImprimir;
    QString ayudaImprimir;
};
