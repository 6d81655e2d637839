#pragma once
// Drives the modal dialog a command opens: `f` runs on it once it shows, inside its own event
// loop. When `f` leaves it open (a failed check), it is cancelled so that the test goes on.
// Deleting `guia` forgets a dialog that never opened.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

inline void AlAbrirDialogo(QObject* guia, std::function<void(QDialog*)> f) {
    auto* reloj = new QTimer(guia);
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, f] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        reloj->stop();
        reloj->deleteLater();
        f(d);
        if (d->isVisible()) d->reject();
    });
    reloj->start();
}
