#pragma once
// The raw ticket file being written: text lines in Windows-1252 with control sequences inside,
// each ended by CR LF. It replaces the kept ticket only when closed whole, so a failed write
// never leaves half a ticket to be sent.

#include <QSaveFile>

class TicketRaw {
  public:
    explicit TicketRaw(const QString& ruta);

    // False when the file could not be created; Error() says why.
    bool Abierto() const { return fichero_.isOpen(); }
    QString Error() const { return fichero_.errorString(); }

    // A line of bytes (control sequences and encoded text) or of text.
    void Linea(const QByteArray& bytes);
    void Linea(const QString& texto);

    // Makes the file the kept ticket; on failure tells the user and returns false.
    bool Cerrar();

  private:
    QSaveFile fichero_;
};
