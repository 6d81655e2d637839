#pragma once
// The delivery photo of a ticket: the JPEG file "Ticket" + ticket + ".jpeg" in the pictures
// folder, named by the ticket's `ImagenEntrega`. The file and the name go together: both are
// written, or both removed. Only that name is ever read or deleted for a ticket's delivery.

#include <QImage>
#include <QString>

class TDatos;

// "Ticket4521.jpeg".
QString NombreFotoEntrega(qint64 ticket);
// The delivery photo file named by `imagenEntrega`; empty when the name is not the ticket's
// own or the file is not there.
QString RutaFotoEntrega(const QString& imagenEntrega, qint64 ticket);
// The `ImagenEntrega` of the stored ticket, read by key; EApliErr when there is no such ticket.
QString ImagenEntregaTicket(TDatos& datos, qint64 ticket);

// What the capture window held when it closed: with a picture, it is written (as JPEG) over the
// ticket's photo and `ImagenEntrega` names it; with none (a null picture), the ticket's photo
// file is deleted and `ImagenEntrega` emptied. The ticket row is written by key in one
// transaction with the file: when the file cannot be written or deleted, the row keeps its name
// (EApliErr). The data module's tickets table shows the change when it stands on the ticket.
// Returns the name stored (empty for none).
QString GuardarFotoEntrega(TDatos& datos, qint64 ticket, const QImage& foto);
