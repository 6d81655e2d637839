#pragma once
// A CUPS server of the test's own, in a temporary folder, reached on a domain socket; its
// queues send their jobs to a printer the test plays on a local port.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServidorCups {
  public:
    ~ServidorCups();

    // False, with the reason, when no server can be started on this machine.
    bool Arrancar(QString* porque);
    // A raw queue whose jobs go to 127.0.0.1:puerto; the default queue when `porDefecto`.
    bool CrearCola(const QString& nombre, quint16 puerto, bool porDefecto, QString* porque);

    QString Socket() const { return socket_; }

  private:
    // Its own folder, which the server's backends (another user) may go through.
    QTemporaryDir carpeta_;
    QProcess cupsd_;
    QString socket_;
};
