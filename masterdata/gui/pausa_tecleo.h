#pragma once
// A search as the user types runs when he pauses: every key restarts the pause, so a word typed
// on runs one search, for the whole word, and a key that arrives while a search runs puts off
// the next one instead of queueing a search for every letter.

#include <QTimer>

#include <functional>

// How long the user's pause must be, in milliseconds.
inline constexpr int kPausaTecleoMs = 200;

// A single-shot timer, child of `padre` and named "PausaTecleo", that runs `buscar` when it
// times out; start() it on every change of the text.
QTimer* PausaTecleo(QObject* padre, std::function<void()> buscar);
