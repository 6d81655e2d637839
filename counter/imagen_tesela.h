#pragma once
// The picture of a tile of the touch windows: the file a row's `Imagen` names, read as a picture
// and nothing else. Only a plain file whose content is a BMP, GIF, JPEG or PNG picture is read
// (whatever its name says), scaled down as it is decoded; anything else shows no picture.

#include <QImage>
#include <QSize>
#include <QString>

// The picture fitted into `caja` keeping its proportions; a null image when the row names no
// file, the file is missing or unreadable, or it holds no picture of those kinds.
QImage LeerImagenTesela(const QString& ruta, const QSize& caja);
