#pragma once
// Small steps of the window tests: pressing a dialog's button as a user does, and finding the
// list window the main window opened for a menu command.

#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "app/gui/main.h"

inline void Pulsar(QDialog* d, const char* boton) {
    auto* b = d->findChild<QPushButton*>(boton);
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The list window of that class inside the main window (after Ver), or nullptr.
template <typename Lista>
Lista* ListaAbierta(TMain& main, const char* clase) {
    for (QMdiSubWindow* s : main.findChild<QMdiArea*>()->subWindowList()) {
        if (s->objectName() == QLatin1String(clase)) return qobject_cast<Lista*>(s->widget());
    }
    return nullptr;
}
