#pragma once
// Two linked pseudo-terminals made by socat: what is written on one end is read at the other,
// as on a serial cable.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

class ParSerie {
  public:
    ~ParSerie() {
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            socat_.waitForFinished(3000);
        }
    }

    // False when socat is missing or does not make the pair.
    bool Arrancar(const QString& carpeta) {
        const QString socat = QStandardPaths::findExecutable("socat");
        if (socat.isEmpty()) return false;
        a_ = carpeta + "/ttyA";
        b_ = carpeta + "/ttyB";
        socat_.start(socat, {"-d", "-d", "pty,raw,echo=0,link=" + a_, "pty,raw,echo=0,link=" + b_});
        if (!socat_.waitForStarted(3000)) return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            if (QFileInfo::exists(a_) && QFileInfo::exists(b_)) return true;
            QThread::msleep(20);
        }
        return false;
    }

    QString A() const { return a_; }
    QString B() const { return b_; }

  private:
    QProcess socat_;
    QString a_, b_;
};
