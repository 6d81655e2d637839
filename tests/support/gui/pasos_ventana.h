#pragma once
// Small steps of the window tests, taken as a user takes them: a control found by its name, a
// click on a button that must be there and usable, a text typed into a box.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

template <typename W>
W* Hijo(QWidget* ventana, const char* nombre) {
    auto* w = ventana->findChild<W*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

inline void Clic(QWidget* ventana, const char* boton) {
    auto* b = Hijo<QAbstractButton>(ventana, boton);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces what the box holds.
inline void Teclear(QWidget* ventana, const char* edit, const QString& texto) {
    auto* e = Hijo<QLineEdit>(ventana, edit);
    ASSERT_NE(e, nullptr);
    e->clear();
    QTest::keyClicks(e, texto);
}
