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

// The memory the process holds, in kB.
inline long RssKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}
