#pragma once
// The searches for free hangers over the conveyors' ranges: the rows of Percha.DB in table
// order, each from its first hanger to its last (a row whose last is below its first has
// none). A hanger is free when no undelivered garment hangs on it.

#include <QSet>
#include <QVector>

#include <optional>

#include "conveyor/perchero.h"
#include "counter/perchas_lineas.h"

// The first free hanger.
std::optional<int> PerchaLibre(const QVector<Perchero>& percheros, const QSet<int>& ocupadas);
// The lowest hanger of the first run of `largo` free hangers that follow each other. A run goes
// on from one conveyor's last hanger to the next row's first only when that is the next number:
// it never jumps a gap between two conveyors. None for no run, or a `largo` below 1.
std::optional<int> TiradaLibre(const QVector<Perchero>& percheros, const QSet<int>& ocupadas,
                               int largo);
// The hangers of "Asignar Todas": the lines of the ticket that have none get a run of free
// hangers, in line order from its lowest; the lines with one keep it. Empty when every line
// has one or no run is free.
QVector<LineaPercha> AsignarTodas(const QVector<LineaPercha>& lineas,
                                  const QVector<Perchero>& percheros, const QSet<int>& ocupadas);
