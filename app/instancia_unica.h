#pragma once
// Refuses a second running copy of the program for the same user. The lock is a QLockFile: it
// is released when the program ends, and a copy that crashed leaves a lock of a dead process,
// which the next start takes over.

#include <QLockFile>
#include <QString>

class InstanciaUnica {
  public:
    enum Resultado {
        Unica,      // this copy holds the lock
        OtraCopia,  // another running copy holds it
        Fallo,      // the lock file cannot be made (see TextoFallo)
    };

    explicit InstanciaUnica(const QString& fichero);
    // The program's own lock (Rutas::FicheroBloqueo()).
    InstanciaUnica();

    // Takes the lock, writing nothing but the lock file; a copy that holds it keeps it until
    // it ends.
    Resultado Tomar();

    // What the user is told before a second copy ends.
    static QString TextoYaEnEjecucion();
    // Why the lock file could not be made.
    QString TextoFallo() const;

  private:
    QString fichero_;
    QLockFile bloqueo_;
};
