#pragma once
// The on-screen keyboard without its widgets: the keys of each layout with their captions, where
// each key goes for a given panel size, and which character a key types. The panel in
// counter/gui/keyboard.h builds its push buttons from these.

#include <QFlags>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

enum TKbMode { kbmAlphaNumeric, kbmAlphaNumericFunction, kbmCalculator, kbmNumeric };

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

enum TSpecialKey {
    skTab,
    skCaps,
    skLeftShift,
    skRightShift,
    skEnter,
    skBackspace,
    skEscape,
    skF1,
    skF2,
    skF3,
    skF4,
    skF5,
    skF6,
    skF7,
    skF8,
    skF9,
    skF10,
    skF11,
    skF12,
};

enum class TOptionItems : unsigned {
    DisableTab = 1u << 0,
    DisableCaps = 1u << 1,
    DisableLeftShift = 1u << 2,
    DisableRightShift = 1u << 3,
    DisableSpace = 1u << 4,
    DisableEnter = 1u << 5,
    DisableBackspace = 1u << 6,
    DisableEscape = 1u << 7,
    HideTab = 1u << 8,
    HideCaps = 1u << 9,
    HideLeftShift = 1u << 10,
    HideRightShift = 1u << 11,
    HideSpace = 1u << 12,
    HideEnter = 1u << 13,
    HideBackspace = 1u << 14,
    HideEscape = 1u << 15,
    BoldShiftIndicator = 1u << 16,
};
Q_DECLARE_FLAGS(TOptions, TOptionItems)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptions)

// The slots of the panel: the special keys, and the grid of character keys.
enum class RanuraTecla { Caracter, Tab, Caps, LeftShift, RightShift, Enter, Backspace, Space, Mas };

struct TeclaPanel {
    RanuraTecla ranura = RanuraTecla::Caracter;
    // Cell of a character key. In the typewriter layouts row 0 is the function row and rows 1 to
    // 4 are the digit, top, middle and bottom rows; the pads number their rows from the top.
    int fila = 0;
    int columna = 0;
    QString rotulo;
    // Caption while exactly one of shift and caps lock is on; the same where shift changes
    // nothing.
    QString rotuloMayus;
};

// Every key of a layout, in the order the panel creates them.
QList<TeclaPanel> TeclasDelModo(TKbMode modo);

// True for the two layouts with letters, shift and caps lock.
bool EsMaquina(TKbMode modo);

// Key width and height, height of the function row and top-left corner of the keys.
struct MedidasTeclas {
    int x0 = 0;
    int y0 = 0;
    int ancho = 0;
    int alto = 0;
    int filaFunciones = 0;
};

// Marco is the width the panel's bevels and border take on each side.
MedidasTeclas MedirTeclas(TKbMode modo, int anchoPanel, int altoPanel, int marco);
QRect SituarTecla(TKbMode modo, const MedidasTeclas& m, const TeclaPanel& tecla);

// Shift and caps lock cancel each other out.
bool Desplazado(bool shiftOn, bool capsOn);
QString RotuloVisible(const TeclaPanel& tecla, bool shiftOn, bool capsOn);

// The character a key with that caption types: its first character, a letter a-z or A-Z turned
// to the case asked for, or with ecNormal to the case shift and caps lock give.
QChar CaracterDeTecla(const QString& rotulo, TEditCharCase charCase, bool shiftOn, bool capsOn);

// "Esc" and "F1" .. "F12", the keys of the function row, which type nothing.
std::optional<TSpecialKey> TeclaDeFuncion(const QString& rotulo);
