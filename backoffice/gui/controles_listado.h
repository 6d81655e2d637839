#pragma once
// The controls the listing windows are made of.

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

// A group of radio buttons, the first one chosen; the group's ids are the items' positions.
QButtonGroup* GrupoOpciones(QGroupBox* caja, const QStringList& items, bool enFila = false);
// A new group box with that caption, named `nombre`, holding the options.
QGroupBox* CajaOpciones(QWidget* padre, const QString& titulo, const char* nombre,
                        const QStringList& items, QButtonGroup** grupo, bool enFila = false);
// "Ascendente" / "Descendente" side by side, named "Sentido"; id 1 is descending.
QGroupBox* CajaSentido(QWidget* padre, QButtonGroup** grupo);
// " Realizar listado en ... ": "Impresora", "Pantalla", "Impresora Tickets" (the ids of
// DestinoListado), named "Salida".
QGroupBox* CajaSalidaListado(QWidget* padre, QButtonGroup** grupo);
