#pragma once
// The keys of the article search, as a state of their own so that the window only runs what it
// is told: the first Enter on a text searches, the second Enter on the same, unchanged text
// selects. The search remembers the text its shown result belongs to (none at first); any
// change of the text forgets it.

#include <QString>

#include <optional>

class TArticulosBusqueda {
  public:
    enum class Accion {
        Nada,
        BuscarTexto,  // run the text query with Texto()
        BuscarTodos,  // empty the search field and run the all-articles query
        Seleccionar,  // close with OK on the current row
    };

    // The window is shown with `texto` already in the field: a text is searched at once; with
    // an empty field nothing runs and the grid stays empty.
    Accion AlMostrar(const QString& texto);
    // The user changed the search text. The same text again changes nothing.
    void TextoCambiado(const QString& texto);
    // Enter in the search text: selects while "&Seleccionar" is enabled and the text is the one
    // the result belongs to, else searches a text that is not empty, else nothing.
    Accion Enter();
    // "Ver Todos los Registros": the text and the remembered one become empty.
    Accion VerTodos();
    // Double click on the grid: selects while "&Seleccionar" is enabled.
    Accion DobleClick() const;
    // The rows the grid shows now, after a query or after the user filtered the grid.
    void FilasMostradas(int filas) { hayFilas_ = filas > 0; }

    // "&Seleccionar" and "&Modificar" are enabled only while the grid shows a row.
    bool SeleccionarHabilitado() const { return hayFilas_; }
    bool ModificarHabilitado() const { return hayFilas_; }
    const QString& Texto() const { return texto_; }
    const std::optional<QString>& Recordado() const { return recordado_; }

  private:
    Accion Buscar();

    QString texto_;
    std::optional<QString> recordado_;
    bool hayFilas_ = false;
};
