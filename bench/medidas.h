#pragma once
// What the benchmarks measure besides time, and the median that compares their times.

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <vector>

inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A memory figure of the process from /proc, in kB ("VmRSS:", "VmHWM:").
inline long EstadoKb(const QByteArray& clave) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith(clave))
            return linea.mid(clave.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The memory the process holds, in kB.
inline long RssKb() { return EstadoKb("VmRSS:"); }

// The peak memory the process has held so far, in kB.
inline long PicoKb() { return EstadoKb("VmHWM:"); }
