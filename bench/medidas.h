#pragma once
// What the benchmarks measure besides time, and the median that compares their times.

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How long `f` takes, in milliseconds.
inline double Medir(const std::function<void()>& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

// "ratio <nombre> <a / b>" of the medians, with both medians beside.
inline void ImprimirRatio(const char* nombre, const char* a, const std::vector<double>& va,
                          const char* b, const std::vector<double>& vb) {
    const double ma = Mediana(va), mb = Mediana(vb);
    std::printf("ratio %s %.3f  (%s %.2f ms, %s %.2f ms, medians of %zu runs each)\n", nombre,
                ma / mb, a, ma, b, mb, va.size());
    std::fflush(stdout);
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
