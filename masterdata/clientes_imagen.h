#pragma once
// The customer's picture: the file "cli" + number + ".jpeg" in the pictures folder, named in the
// row's `Imagen`. Only that name is ever written or deleted for a customer, so a row's `Imagen`
// can neither reach outside the folder nor take another customer's picture with it.

#include <QImage>
#include <QString>

class TDataSet;

// "cli" + the number + ".jpeg": "cli12.jpeg".
QString NombreImagenCliente(int numero);
// That file inside the pictures folder.
QString RutaImagenCliente(int numero);

// The file a row's `Imagen` names inside the pictures folder, for showing it: empty when the
// name is empty, is not a plain file name (a folder in it, "..") or the file does not exist.
QString RutaImagenMostrada(const QString& imagen);

// Writes the picture as the customer's own file (making the folder when missing); false with
// the reason in *error (Spanish) when it cannot be written.
bool GuardarImagenCliente(const QImage& imagen, int numero, QString* error);

// The capture window closed holding a picture, for a customer already saved (a new customer's
// picture waits for GrabarCliente, because its number may still change): the file is written
// and `Imagen` names it. False with the reason in *error, and the row unchanged, on failure.
bool PonerImagenCliente(TDataSet& clientes, const QImage& imagen, QString* error);

// The remove button (or the capture window closed holding none): the customer's own picture
// file is deleted at once, whatever happens to the edit afterwards, and `Imagen` is emptied.
// A name in `Imagen` that is not the customer's own is only emptied, its file left alone.
// False when the own file is still there afterwards.
bool QuitarImagenCliente(TDataSet& clientes);
