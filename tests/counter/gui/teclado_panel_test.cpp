// The on-screen keyboard as the counter staff meet it: a window with an edit and the panel,
// keys tapped with the mouse, what the edit holds and which events the panel raised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "counter/gui/keyboard.h"

namespace {

// Turns a special key into the text the event lists use. The enum value is the index, so the table
// must keep the order of TSpecialKey from zero, and a new key needs its name at the same place.
const char* NombreEspecial(TSpecialKey k) {
    static const char* nombres[] = {
        "skTab", "skCaps", "skLeftShift", "skRightShift", "skEnter", "skBackspace", "skEscape",
        "skF1",  "skF2",   "skF3",        "skF4",         "skF5",    "skF6",        "skF7",
        "skF8",  "skF9",   "skF10",       "skF11",        "skF12"};
    return nombres[k];
}

// Counts the times a widget loses the focus.
class ContadorSalidas : public QObject {
  public:
    int salidas = 0;

  protected:
    // Only watches: the base class returns false, so the event still reaches the widget and its
    // focus behaviour stays as it would be without the filter.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut) {
            ++salidas;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// A window with an edit focused, linked to a keyboard panel, and the panel's events as text.
struct Banco {
    // The lambdas below capture this, so a bench must stay where it was built; its QObject members
    // already rule out copying. Failed checks here use EXPECT because ASSERT cannot return from a
    // constructor.
    explicit Banco(TKbMode modo = kbmAlphaNumeric, QSize tamano = {290, 100}) {
        ventana.resize(420, 200);
        edit = new QLineEdit(&ventana);
        edit->setGeometry(0, 0, 200, 24);
        teclado = new TKeyboard(&ventana);
        teclado->setGeometry(0, 40, tamano.width(), tamano.height());
        // The alphanumeric case skips the call, so those tests run on the keys the panel's own
        // constructor made.
        if (modo != kbmAlphaNumeric) {
            teclado->SetKeyboardMode(modo);
        }
        teclado->SetLinkedControl(edit);
        edit->installEventFilter(&contador);
        QObject::connect(teclado, &TKeyboard::OnKey, [this](TKeyboard* s, QChar c) {
            EXPECT_EQ(s, teclado);
            // The argument is a QChar, so the list shows the character itself: a tap on the Q key
            // with shift off gives "tecla q".
            eventos << QStringLiteral("tecla %1").arg(c);
        });
        QObject::connect(teclado, &TKeyboard::OnSpecialKey, [this](TKeyboard* s, TSpecialKey k) {
            EXPECT_EQ(s, teclado);
            eventos << QStringLiteral("especial %1").arg(NombreEspecial(k));
        });
        QObject::connect(teclado, &TKeyboard::OnShiftStateChange, [this](TKeyboard*, bool on) {
            // A bool is formatted as a number, hence "shift 1" for on and "shift 0" for off.
            eventos << QStringLiteral("shift %1").arg(on);
        });
        QObject::connect(teclado, &TKeyboard::OnCapsStateChange, [this](TKeyboard*, bool on) {
            eventos << QStringLiteral("caps %1").arg(on);
        });
        ventana.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        // A widget only has the focus while its window is the active one, so the window must be
        // shown and active before setFocus can be checked.
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
        edit->setFocus();
        EXPECT_TRUE(edit->hasFocus());
    }

    // Finds a key by object name, which does not change with shift or caps lock. Gives null when
    // the current layout has no such key, and tests rely on that to prove a key is gone.
    QPushButton* Tecla(const QString& nombre) const {
        return teclado->findChild<QPushButton*>(nombre);
    }

    // The first key showing this caption, as the user sees it.
    QPushButton* ConRotulo(const QString& rotulo) const {
        // Captions follow shift and caps lock, so the same key is "1" at one moment and "!" at the
        // next. When two keys share a caption, as the two shift keys do, the first child found
        // wins. Buttons that are hidden or have no name do not count as keys.
        for (QPushButton* b : teclado->findChildren<QPushButton*>()) {
            if (!b->objectName().isEmpty() && !b->isHidden() && b->text() == rotulo) {
                return b;
            }
        }
        return nullptr;
    }

    void Pulsar(QPushButton* b) {
        // On null this leaves only this method: the test is marked as failed, but a list of taps
        // goes on with its next caption.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void Pulsar(const QStringList& rotulos) {
        for (const QString& r : rotulos) {
            SCOPED_TRACE(r.toStdString());
            // Each caption is looked up just before its tap, because the tap before it may have
            // changed the captions or the whole layout.
            Pulsar(ConRotulo(r));
        }
    }

    // Declared before the window, so it is destroyed after it and still exists while the edit it
    // filters goes away with the window.
    ContadorSalidas contador;
    QWidget ventana;
    // The window owns the edit and the panel as children. A test may delete one earlier, since Qt
    // then takes it out of its parent.
    QLineEdit* edit;
    TKeyboard* teclado;
    QStringList eventos;
};

// Position and size as "left,top widthxheight", relative to the parent, so a key's numbers count
// from the panel's corner and include any frame.
QString Rect(const QWidget* w) {
    const QRect r = w->geometry();
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

}  // namespace

TEST(TecladoPanel, EscribeEnElControlVinculado) {
    Banco b;
    // Letter keys show capitals even when they will write small letters, so the captions tapped
    // here differ from the text expected.
    b.Pulsar({"H", "O", "L", "A", " ", "1", ","});
    EXPECT_EQ(b.edit->text(), "hola 1,");
    EXPECT_EQ(b.eventos, QStringList({"tecla h", "tecla o", "tecla l", "tecla a", "tecla  ",
                                      "tecla 1", "tecla ,"}));
}

TEST(TecladoPanel, MayusculasYBloqueo) {
    const QString shift = QString::fromUtf8("Mayús");
    // Each case taps captions in order and compares the final text. Shift lasts for one key and a
    // second tap cancels it: shift, Q, Q gives "Qq". Under caps lock it inverts the next key:
    // caps, shift, Q, Q gives "qQ". An upper or lower char case overrides both for letters but
    // leaves symbols alone. The caption "&&" is Qt's way to show a single ampersand, and the key
    // writes just one.
    struct Caso {
        TEditCharCase caso;
        QStringList teclas;
        const char* texto;
    } casos[] = {
        {ecNormal, {"Q"}, "q"},
        {ecNormal, {shift, "Q", "Q"}, "Qq"},
        {ecNormal, {shift, shift, "Q"}, "q"},
        {ecNormal, {"Bloq.May", "Q", "Q"}, "QQ"},
        {ecNormal, {"Bloq.May", shift, "Q", "Q"}, "qQ"},
        {ecNormal, {"Bloq.May", "Q", "Bloq.May", "Q"}, "Qq"},
        {ecNormal, {shift, "!", "1"}, "!1"},
        {ecNormal, {"Bloq.May", "!", "@", shift, "3"}, "!@3"},
        {ecNormal, {shift, "&&"}, "&"},
        {ecNormal, {shift, "{", "["}, "{["},
        {ecUpperCase, {"Q", shift, "Q", "Bloq.May", "Q"}, "QQQ"},
        {ecLowerCase, {"Q", shift, "Q", "Bloq.May", "Q"}, "qqq"},
        {ecUpperCase, {shift, "\""}, "\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas.join('|').toStdString());
        // A new bench for each case, so no shift or caps lock carries over from the one before.
        Banco b;
        b.teclado->SetCharCase(c.caso);
        b.Pulsar(c.teclas);
        EXPECT_EQ(b.edit->text(), c.texto);
    }
}

TEST(TecladoPanel, BloqueoMuestraLosSimbolos) {
    Banco b;
    b.Pulsar(b.Tecla("teclaCaps"));
    // Names have the form tecla_row_column, counted from zero, so tecla_1_1 is the key that shows
    // "1" or "!".
    EXPECT_EQ(b.Tecla("tecla_1_0")->text(), "~");
    EXPECT_EQ(b.Tecla("tecla_1_1")->text(), "!");
    EXPECT_EQ(b.Tecla("tecla_1_12")->text(), "+");
    EXPECT_EQ(b.Tecla("tecla_2_0")->text(), "Q");
    EXPECT_EQ(b.Tecla("tecla_4_9")->text(), "?");
    // Shift under caps lock shows the normal symbols, for one key.
    b.Pulsar(b.Tecla("teclaRightShift"));
    EXPECT_EQ(b.Tecla("tecla_1_1")->text(), "1");
    b.Pulsar(b.Tecla("tecla_1_1"));
    // The tap used up the shift, so the caption returns to the caps lock symbol.
    EXPECT_EQ(b.Tecla("tecla_1_1")->text(), "!");
    EXPECT_EQ(b.edit->text(), "1");
}

TEST(TecladoPanel, Eventos) {
    Banco b;
    b.Pulsar(b.Tecla("teclaLeftShift"));
    // The special key is reported first and the state change it causes second; handlers may depend
    // on this order.
    EXPECT_EQ(b.eventos, QStringList({"especial skLeftShift", "shift 1"}));
    b.eventos.clear();
    b.Pulsar(b.Tecla("tecla_2_0"));
    // The character already carries the shift, and only then is the shift released and reported.
    EXPECT_EQ(b.eventos, QStringList({"tecla Q", "shift 0"}));
    b.eventos.clear();
    b.Pulsar(b.Tecla("teclaRightShift"));
    b.Pulsar(b.Tecla("teclaCaps"));
    // Caps lock also drops a pending shift, and reports its own change before that of shift.
    EXPECT_EQ(b.eventos, QStringList({"especial skRightShift", "shift 1", "especial skCaps",
                                      "caps 1", "shift 0"}));
    b.eventos.clear();
    // With shift off no shift event follows a key.
    b.Pulsar(b.Tecla("tecla_2_1"));
    b.Pulsar(b.Tecla("teclaCaps"));
    // Unlike a character key, caps lock reports "shift 0" even when shift was already off.
    EXPECT_EQ(b.eventos, QStringList({"tecla W", "especial skCaps", "caps 0", "shift 0"}));
    EXPECT_EQ(b.edit->text(), "QW");
}

TEST(TecladoPanel, TeclasDeFuncionNoEscriben) {
    Banco b(kbmAlphaNumericFunction, {290, 124});
    b.Pulsar(b.Tecla("teclaLeftShift"));
    b.Pulsar({"F5"});
    // A function key uses up the shift just as a character does, though it writes nothing.
    EXPECT_EQ(b.eventos,
              QStringList({"especial skLeftShift", "shift 1", "especial skF5", "shift 0"}));
    b.eventos.clear();
    b.Pulsar({"Esc", "F1", "F12"});
    EXPECT_EQ(b.eventos, QStringList({"especial skEscape", "especial skF1", "especial skF12"}));
    EXPECT_EQ(b.edit->text(), "");
    b.Pulsar({"Q"});
    // A small letter shows that no shift was left over from the function keys.
    EXPECT_EQ(b.edit->text(), "q");
}

TEST(TecladoPanel, BorrarEntrarYTabulador) {
    Banco b;
    b.edit->setText("abc");
    // With the cursor between b and c, backspace must remove the b and leave the cursor at 1.
    // Deleting from the end would give "ab" instead.
    b.edit->setCursorPosition(2);
    QSignalSpy entrar(b.edit, &QLineEdit::returnPressed);
    b.Pulsar(b.Tecla("teclaBackspace"));
    EXPECT_EQ(b.edit->text(), "ac");
    EXPECT_EQ(b.edit->cursorPosition(), 1);
    b.Pulsar(b.Tecla("teclaEnter"));
    EXPECT_EQ(entrar.count(), 1);
    b.Pulsar(b.Tecla("teclaTab"));
    // A single-line edit takes no tab character, and the tap must not move the focus on as a real
    // Tab key would.
    EXPECT_EQ(b.edit->text(), "ac");
    EXPECT_TRUE(b.edit->hasFocus());
    EXPECT_EQ(b.eventos,
              QStringList({"especial skBackspace", "especial skEnter", "especial skTab"}));
}

TEST(TecladoPanel, EntrarNoPulsaElBotonPorDefectoDelDialogo) {
    QDialog dialogo;
    auto* edit = new QLineEdit(&dialogo);
    auto* aceptar = new QPushButton("Aceptar", &dialogo);
    aceptar->move(0, 30);
    // A Return that a line edit leaves unaccepted normally travels up to the dialog, which clicks
    // its default button. The panel's Enter must reach the edit and stop there.
    aceptar->setDefault(true);
    auto* teclado = new TKeyboard(&dialogo);
    teclado->setGeometry(0, 60, 290, 100);
    teclado->SetLinkedControl(edit);
    QSignalSpy pulsado(aceptar, &QPushButton::clicked);
    QSignalSpy entrar(edit, &QLineEdit::returnPressed);
    dialogo.resize(300, 200);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    edit->setFocus();
    QTest::mouseClick(teclado->findChild<QPushButton*>("teclaEnter"), Qt::LeftButton);
    // Exactly one: the edit must get the Enter once, even though the button stays untouched.
    EXPECT_EQ(entrar.count(), 1);
    EXPECT_EQ(pulsado.count(), 0);
    EXPECT_TRUE(dialogo.isVisible());
}

TEST(TecladoPanel, UnEditorDeVariasLineasRecibeTabuladorYSaltos) {
    Banco b;
    auto* memo = new QPlainTextEdit(&b.ventana);
    memo->setGeometry(210, 0, 200, 36);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden widget cannot take the focus.
    memo->show();
    memo->setFocus();
    b.teclado->SetLinkedControl(memo);
    b.Pulsar({"A"});
    b.Pulsar(b.Tecla("teclaTab"));
    b.Pulsar({"B", "C"});
    b.Pulsar(b.Tecla("teclaBackspace"));
    b.Pulsar(b.Tecla("teclaEnter"));
    // Traced: a, tab, b, c, then backspace removes the c and Enter adds the line break.
    EXPECT_EQ(memo->toPlainText(), "a\tb\n");
    EXPECT_TRUE(memo->hasFocus());
}

TEST(TecladoPanel, TecladoNumerico) {
    Banco b(kbmNumeric, {150, 100});
    // This layout has neither Enter nor shift, so code that looks keys up by name must allow for
    // null.
    EXPECT_EQ(b.Tecla("teclaEnter"), nullptr);
    EXPECT_EQ(b.Tecla("teclaLeftShift"), nullptr);
    b.Pulsar({"1", "2", ",", "5", "0"});
    b.Pulsar(b.Tecla("teclaBackspace"));
    EXPECT_EQ(b.edit->text(), "12,5");
    EXPECT_EQ(b.eventos, QStringList({"tecla 1", "tecla 2", "tecla ,", "tecla 5", "tecla 0",
                                      "especial skBackspace"}));
    // Three columns of 50 and four rows of 25 fill 150x100, which puts backspace in the last
    // column of the last row.
    EXPECT_EQ(Rect(b.Tecla("teclaBackspace")), "100,75 50x25");
}

TEST(TecladoPanel, Calculadora) {
    Banco b(kbmCalculator, {200, 100});
    EXPECT_EQ(b.Tecla("teclaEnter")->text(), "Entrar");
    // The columns are 50 wide and the rows 20 high; plus starts at the second row and spans two.
    EXPECT_EQ(Rect(b.Tecla("teclaMas")), "150,20 50x40");
    b.Pulsar({"1", "+", "2", "*", "3", "/", "4", "-", "0", "."});
    b.Pulsar(b.Tecla("teclaEnter"));
    // The operators are written as plain characters; nothing is computed, and Enter adds no text.
    EXPECT_EQ(b.edit->text(), "1+2*3/4-0.");
    EXPECT_EQ(b.eventos.last(), "especial skEnter");
}

TEST(TecladoPanel, ElModoRehaceLasTeclas) {
    Banco b;
    b.Pulsar(b.Tecla("teclaCaps"));
    b.teclado->SetKeyboardMode(kbmNumeric);
    EXPECT_EQ(b.ConRotulo("Q"), nullptr);
    EXPECT_EQ(b.Tecla("tecla_0_0")->text(), "7");
    EXPECT_EQ(b.Tecla("tecla_3_1")->text(), ",");
    // Caps lock survives the change of layout.
    b.teclado->SetKeyboardMode(kbmAlphaNumeric);
    EXPECT_EQ(b.Tecla("tecla_1_1")->text(), "!");
    b.Pulsar({"Q"});
    EXPECT_EQ(b.edit->text(), "Q");
    // The same mode again still makes new keys.
    QPushButton* q = b.Tecla("tecla_2_0");
    b.teclado->SetKeyboardMode(kbmAlphaNumeric);
    EXPECT_NE(b.Tecla("tecla_2_0"), q);
    EXPECT_EQ(b.teclado->KeyboardMode(), kbmAlphaNumeric);
}

// The handler replaces the layout while the tapped key is still delivering its click. That key
// must therefore outlive the call, and the old keys may only be destroyed later.
TEST(TecladoPanel, CambiarDeModoDesdeUnaTecla) {
    Banco b;
    QObject::connect(b.teclado, &TKeyboard::OnSpecialKey, [&](TKeyboard* t, TSpecialKey k) {
        if (k == skEnter) {
            t->SetKeyboardMode(kbmNumeric);
        }
    });
    b.Pulsar(b.Tecla("teclaEnter"));
    // No event loop runs here, so pending deletions are carried out by hand before the keys are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(b.Tecla("teclaEnter"), nullptr);
    b.Pulsar({"7"});
    EXPECT_EQ(b.edit->text(), "7");
    // This counts every button under the panel, named or not, so a leftover from the old layout
    // would show.
    EXPECT_EQ(b.teclado->findChildren<QPushButton*>().size(), TeclasDelModo(kbmNumeric).size());
}

TEST(TecladoPanel, Opciones) {
    Banco b;
    b.teclado->SetOptions(TOptions{TOptionItems::HideTab} | TOptionItems::DisableEnter);
    // Looks the keys up by name on each call, so it also works after a rebuild. isHidden tells a
    // key hidden on purpose, whatever the state of its parents.
    const auto comprobar = [&] {
        EXPECT_TRUE(b.Tecla("teclaTab")->isHidden());
        EXPECT_FALSE(b.Tecla("teclaEnter")->isHidden());
        EXPECT_FALSE(b.Tecla("teclaEnter")->isEnabled());
        for (const char* otra : {"teclaCaps", "teclaLeftShift", "teclaRightShift", "teclaBackspace",
                                 "teclaSpace", "tecla_2_0"}) {
            EXPECT_FALSE(b.Tecla(otra)->isHidden()) << otra;
            EXPECT_TRUE(b.Tecla(otra)->isEnabled()) << otra;
        }
    };
    comprobar();
    // Every rebuild applies the options again.
    b.teclado->SetKeyboardMode(kbmNumeric);
    b.teclado->SetKeyboardMode(kbmAlphaNumeric);
    comprobar();
    // An empty set undoes the earlier options on the existing keys, without a rebuild.
    b.teclado->SetOptions({});
    EXPECT_FALSE(b.Tecla("teclaTab")->isHidden());
    EXPECT_TRUE(b.Tecla("teclaEnter")->isEnabled());

    b.teclado->SetOptions(TOptions{TOptionItems::HideEscape} | TOptionItems::DisableBackspace);
    b.teclado->SetKeyboardMode(kbmAlphaNumericFunction);
    // Escape has no name of its own in this layout; it is found by position, as the first key of
    // the function row.
    EXPECT_TRUE(b.Tecla("tecla_0_0")->isHidden());
    EXPECT_FALSE(b.Tecla("tecla_0_1")->isHidden());
    EXPECT_FALSE(b.Tecla("teclaBackspace")->isEnabled());
    // Backspace exists in both layouts, so the disabled state must carry over to the new key.
    b.teclado->SetKeyboardMode(kbmNumeric);
    EXPECT_FALSE(b.Tecla("teclaBackspace")->isEnabled());
}

TEST(TecladoPanel, TeclasPlanas) {
    Banco b;
    // Set before the mode change, so the new keys must pick the setting up; the later false must
    // reach keys that already exist.
    b.teclado->SetFlatKeys(true);
    b.teclado->SetKeyboardMode(kbmCalculator);
    for (QPushButton* t : b.teclado->findChildren<QPushButton*>()) {
        if (!t->objectName().isEmpty()) {
            EXPECT_TRUE(t->isFlat()) << t->objectName().toStdString();
        }
    }
    b.teclado->SetFlatKeys(false);
    EXPECT_FALSE(b.Tecla("teclaMas")->isFlat());
}

TEST(TecladoPanel, IndicadorDeMayusculas) {
    Banco b;
    const QColor rojo(Qt::red);
    b.teclado->SetHighlightColor(rojo);
    b.teclado->SetOptions(TOptionItems::BoldShiftIndicator);
    const QColor normal = b.teclado->palette().color(QPalette::ButtonText);
    // If the theme's text were already red, the colour checks below could not tell a lit key from
    // a plain one.
    ASSERT_NE(normal, rojo);
    const auto color = [&](const char* n) {
        return b.Tecla(n)->palette().color(QPalette::ButtonText);
    };
    const auto negrita = [&](const char* n) { return b.Tecla(n)->font().bold(); };

    b.Pulsar(b.Tecla("teclaLeftShift"));
    EXPECT_EQ(color("teclaLeftShift"), rojo);
    // Both shift keys light up, whichever of them was tapped, because they show one shared state.
    EXPECT_EQ(color("teclaRightShift"), rojo);
    EXPECT_TRUE(negrita("teclaRightShift"));
    EXPECT_EQ(color("teclaCaps"), normal);
    b.Pulsar({"Q"});
    // The letter used up the shift, so colour and weight go back to normal.
    EXPECT_EQ(color("teclaLeftShift"), normal);
    EXPECT_FALSE(negrita("teclaLeftShift"));
    b.Pulsar(b.Tecla("teclaCaps"));
    EXPECT_EQ(color("teclaCaps"), rojo);
    EXPECT_TRUE(negrita("teclaCaps"));
    EXPECT_EQ(color("teclaLeftShift"), normal);
}

TEST(TecladoPanel, ElFocoNoSeMueve) {
    Banco b;
    b.edit->setText("x");
    for (const char* n : {"tecla_2_0", "teclaLeftShift", "tecla_2_1", "teclaCaps", "teclaSpace",
                          "teclaBackspace", "teclaEnter", "teclaTab", "teclaRightShift"}) {
        b.Pulsar(b.Tecla(n));
    }
    b.teclado->SetKeyboardMode(kbmNumeric);
    b.Pulsar({"5", ","});
    b.Pulsar(b.Tecla("teclaBackspace"));
    EXPECT_EQ(QApplication::focusWidget(), b.edit);
    // The focus widget alone would miss a focus that left and came back; the count catches that
    // too.
    EXPECT_EQ(b.contador.salidas, 0);
    // Traced: x, q, a shifted W, a space removed by backspace, then 5 and a comma, the comma
    // removed by backspace.
    EXPECT_EQ(b.edit->text(), "xqW5");
}

TEST(TecladoPanel, ElFocoNoSeMueveEnUnaVentanaHija) {
    // The sub-window of the main window takes the focus on a click; a tap on a key must not.
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    auto* ficha = new QWidget;
    auto* capa = new QVBoxLayout(ficha);
    auto* edit = new QLineEdit;
    auto* teclado = new TKeyboard;
    teclado->setMinimumSize(290, 100);
    // The layout hands its widgets to ficha as their parent, and the MDI area takes over ficha, so
    // the main window destroys them all.
    capa->addWidget(edit);
    capa->addWidget(teclado);
    area->addSubWindow(ficha)->show();
    principal.resize(600, 400);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    edit->setFocus();
    teclado->SetLinkedControl(edit);
    // Installed after the focus has settled, so only changes caused by the taps count. It is
    // destroyed before the window, and Qt drops a destroyed filter by itself.
    ContadorSalidas contador;
    edit->installEventFilter(&contador);
    QTest::mouseClick(teclado->findChild<QPushButton*>("tecla_2_0"), Qt::LeftButton);
    QTest::mouseClick(teclado->findChild<QPushButton*>("teclaEnter"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "q");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(contador.salidas, 0);
}

TEST(TecladoPanel, ControlDestruidoSeDescarta) {
    Banco b;
    b.Pulsar({"A"});
    delete b.edit;
    EXPECT_EQ(b.teclado->LinkedControl(), nullptr);
    // The panel must let go of the edit as focus proxy too, not just as linked control.
    EXPECT_EQ(b.teclado->focusProxy(), nullptr);
    b.eventos.clear();
    b.Pulsar({"B"});
    b.Pulsar(b.Tecla("teclaBackspace"));
    // The keys go on raising events with no control to write to.
    EXPECT_EQ(b.eventos, QStringList({"tecla b", "especial skBackspace"}));
}

TEST(TecladoPanel, SinControlSoloEventos) {
    Banco b;
    // The edit keeps the focus but receives nothing: text goes to the linked control, not to
    // whichever widget has the focus.
    b.teclado->SetLinkedControl(nullptr);
    b.Pulsar({"A"});
    b.Pulsar(b.Tecla("teclaEnter"));
    EXPECT_EQ(b.edit->text(), "");
    EXPECT_EQ(b.eventos, QStringList({"tecla a", "especial skEnter"}));
}

TEST(TecladoPanel, LasTeclasSiguenAlPanel) {
    Banco b;
    EXPECT_EQ(Rect(b.Tecla("teclaSpace")), "60,80 170x20");
    b.teclado->resize(305, 100);
    // Scaled by 305/290, the left edge is 63.1 and the width 178.8; both are rounded down.
    EXPECT_EQ(Rect(b.Tecla("teclaSpace")), "63,80 178x20");
    // A frame narrows the keys' area on every side.
    b.teclado->setFrameStyle(QFrame::Box | QFrame::Plain);
    b.teclado->setLineWidth(2);
    b.teclado->resize(294, 104);
    // Taking the 2-pixel frame off each side of 294x104 leaves 290x100, so the key has its first
    // size again, moved by 2.
    EXPECT_EQ(Rect(b.Tecla("teclaSpace")), "62,82 170x20");
    b.teclado->SetKeyboardMode(kbmAlphaNumericFunction);
    b.teclado->resize(294, 128);
    EXPECT_EQ(Rect(b.Tecla("tecla_0_12")), "252,2 20x20");
    // The function row takes the 24 extra pixels at the top: 80 plus 24 plus the frame's 2 is 106.
    EXPECT_EQ(Rect(b.Tecla("teclaSpace")), "62,106 170x20");
}
