#pragma once
// The file filter of the picture dialogs of the master-data editors.

#include <QString>

// A filter written as "Name|*.a;*.b|Other|*.c" in the form of the file dialogs:
// "Name (*.a *.b);;Other (*.c)". A name that already ends in a bracketed pattern list
// ("Jpg (*.jpg)") gets the list of its own patterns in its place.
QString FiltroDialogo(const QString& filtro);

// "Todas la imágenes", Bmp, Gif, Jpg (also .jpeg) and Png, in the dialog's form.
QString FiltroImagenes();
