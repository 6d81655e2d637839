// A backup of the generated company of 200,000 tickets and 1,000,000 lines through the
// program (snapshot by the online backup, then zip at level 9) against the sqlite3 command
// line's ".backup" followed by "zip -9" of the same file, measured in turns in one run.
// Prints "ratio copia_vs_sqlite3_zip <value>" with the absolute times beside.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "backoffice/copia_empresas.h"
#include "bench/generador_tickets.h"
#include "bench/medidas.h"
#include "platform/paths/rutas.h"
#include "storage/bases.h"

namespace {

// An odd number of turns makes the median one of the measured times: 4, 9 and 5 seconds give 5, so
// one slow turn does not move the result.
constexpr int kVueltas = 3;

// Waits without a time limit. A program that cannot be started makes waitForFinished return false,
// so it ends in the same branch as a crash or a nonzero exit code. No shell is involved, so the
// arguments need no shell quoting.
bool Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programa),
                     p.readAllStandardError().constData());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir raiz;
    Rutas::Iniciar(raiz.path() + "/datos", raiz.path() + "/config");
    // SQLite creates a missing database file but not its folder, so the folder comes before the
    // generation.
    Rutas::CrearCarpeta(Rutas::CarpetaEmpresa(1));
    const QString base = FicheroBaseEmpresa(1);
    Generar(base, 200000);
    const QString destino = raiz.path() + "/Copias";
    QDir().mkpath(destino);
    const QDateTime ahora(QDate(2026, 12, 15), QTime(14, 30));

    std::vector<double> programa, comandos;
    qint64 tamanoPrograma = 0, tamanoComandos = 0;
    for (int i = 0; i < kVueltas; ++i) {
        QElapsedTimer t;
        t.start();
        const ResultadoCopia r = CopiarEmpresas({1}, destino, ahora);
        // Seconds. The clock is read before the size is taken and the archive removed, so neither
        // counts.
        programa.push_back(t.nsecsElapsed() / 1e9);
        if (r.fin != ResultadoCopia::Fin::Correcta) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(r.error));
            return 1;
        }
        tamanoPrograma = QFileInfo(r.archivo).size();
        QFile::remove(r.archivo);

        const QString instantanea = raiz.path() + "/Nadrel.sqlite";
        const QString zip = raiz.path() + "/sqlite3.zip";
        t.restart();
        // The inner quotes are for sqlite3, which splits its dot commands at spaces. The zip runs
        // only if the backup succeeded.
        if (!Ejecutar("sqlite3", {base, ".backup '" + instantanea + "'"}) ||
            !Ejecutar("zip", {"-9", "-q", "-j", zip, instantanea}))
            return 1;
        comandos.push_back(t.nsecsElapsed() / 1e9);
        tamanoComandos = QFileInfo(zip).size();
        QFile::remove(instantanea);
        // zip adds to an archive that already exists, so each turn must start without one.
        QFile::remove(zip);
    }
    // Below 1 the program is the faster: 6 s against 8 s prints 0.750.
    const double a = Mediana(programa), b = Mediana(comandos);
    std::printf("database %.1f MB; archives %.1f MB (program) and %.1f MB (zip)\n",
                QFileInfo(base).size() / 1e6, tamanoPrograma / 1e6, tamanoComandos / 1e6);
    std::printf(
        "ratio copia_vs_sqlite3_zip %.3f  (program %.2f s, sqlite3 .backup + zip -9 %.2f s, "
        "median of %d turns each)\n",
        a / b, a, b, kVueltas);
    return 0;
}
