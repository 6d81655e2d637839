#pragma once
// The names of a shop's customers for the benchmarks, the same every run: each row's values come
// from a generator seeded with its own number.

#include <QString>

struct Azar {
    quint64 s;
    explicit Azar(quint64 semilla) : s(semilla * 6364136223846793005ULL + 1442695040888963407ULL) {}
    quint32 operator()(quint32 n) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(s >> 33) % n;
    }
};

template <typename T, size_t N>
QString De(const T (&lista)[N], Azar& a) {
    return QString::fromUtf8(lista[a(N)]);
}

// A first name and two surnames ("José García López"); one in three in capitals, as older rows
// were typed.
QString NombreCliente(Azar& a);
