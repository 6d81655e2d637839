#pragma once
// A ticket's pictures: JPEG files in the pictures folder, each listed by a row of Imagenes.db
// ("Tic" + ticket + "_" + a number of at least four digits + ".jpg", the first number free). A
// picture's file and its row are written together and deleted together. Only a name of the
// ticket's own pattern is ever read or deleted, so that a row's `Imagen` can neither reach out
// of the folder nor take another ticket's or a customer's picture with it.

#include <QByteArray>
#include <QImage>
#include <QString>

class TTabla;

// "Tic4521_0001.jpg"; five digits from 10000 on.
QString NombreImagenTicket(qint64 ticket, int numero);
// Whether `nombre` is one NombreImagenTicket gives for that ticket.
bool EsImagenDelTicket(const QString& nombre, qint64 ticket);
// The file of one of the ticket's pictures; empty when `nombre` is not one of the ticket's
// names or its file is not there.
QString RutaImagenTicket(const QString& nombre, qint64 ticket);

// The picture as JPEG bytes (a transparent one over white); empty for a null picture.
QByteArray BytesJpeg(const QImage& imagen);
// "No se puede guardar la imagen en " + the path.
QString TextoNoSeGuardaImagen(const QString& ruta);
// Deletes a picture file when it is there; EApliErr "Imposible borrar el fichero " + the path
// when it stays.
void BorrarFicheroImagen(const QString& ruta);

// Stores a new picture of the ticket: the JPEG file under the first number that neither a file
// nor a row of the ticket holds, created only where no file is (two stations never write one
// name: the one that finds it taken goes on to the next number), and its row appended and
// posted through `imagenes` (a table over Imagenes.db), which stands on it afterwards. When the
// row cannot be stored the file goes too. Returns the name. EApliErr when the file cannot be
// written, EErrorBD when the row cannot be stored.
QString GuardarImagenTicket(TTabla& imagenes, qint64 ticket, const QImage& imagen);

// Deletes the picture on which `imagenes` stands, its row and its file in one transaction:
// when the file cannot be deleted the row stays (EApliErr). A row whose name is not the
// ticket's own goes alone, its file left where it is. The row that follows becomes current
// (the one before, after the last).
void BorrarImagenTicket(TTabla& imagenes);
