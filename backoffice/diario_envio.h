#pragma once
// The mobiles a message to many customers has already reached, kept in a file while its sending
// is under way: a sending that stopped half-way (the gateway stopped answering, the program
// ended) and is started again with the same text skips them, so that nobody gets it twice. The
// file names the text it is for; another text starts it anew. A sending that went to its end
// removes it.

#include <QSet>
#include <QString>

class TDiarioEnvio {
  public:
    TDiarioEnvio(const QString& fichero, const QString& texto);

    bool Enviado(const QString& movil) const { return enviados_.contains(movil); }
    int Enviados() const { return int(enviados_.size()); }
    // Keeps the mobile as reached, on disk at once.
    void Anotar(const QString& movil);
    // The sending went to its end: nothing is left to skip.
    void Terminar();

  private:
    QString fichero_;
    QByteArray cabecera_;
    QSet<QString> enviados_;
};
