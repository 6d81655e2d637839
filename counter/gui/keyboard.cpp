#include "counter/gui/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Names the tests and the designer of a form find the keys by, in the order of RanuraTecla.
QString NombreTecla(const TeclaPanel& t) {
    static const char* especiales[] = {nullptr,          "teclaTab",        "teclaCaps",
                                       "teclaLeftShift", "teclaRightShift", "teclaEnter",
                                       "teclaBackspace", "teclaSpace",      "teclaMas"};
    if (t.ranura != RanuraTecla::Caracter) {
        return QLatin1String(especiales[int(t.ranura)]);
    }
    return QStringLiteral("tecla_%1_%2").arg(t.fila).arg(t.columna);
}

}  // namespace

TKeyboard::TKeyboard(QWidget* AOwner) : QFrame(AOwner) {
    // The panel draws no bevel of its own; a frame set later narrows the keys' area.
    setFrameStyle(QFrame::NoFrame);
    BuildKeys();
}

void TKeyboard::SetKeyboardMode(TKbMode Value) {
    keyboardMode_ = Value;
    BuildKeys();
}

void TKeyboard::SetLinkedControl(QWidget* Value) {
    linkedControl_ = Value;
    // A tap offers the focus to the first ancestor that takes it on a click (an MDI sub-window
    // does) unless it meets a widget that already has it; through the proxy the panel counts as
    // having the focus while the linked control has it, so the focus stays put.
    setFocusProxy(Value);
}

void TKeyboard::SetFlatKeys(bool Value) {
    flatKeys_ = Value;
    ApplyOptions();
}

void TKeyboard::SetOptions(TOptions Value) {
    options_ = Value;
    ApplyOptions();
}

void TKeyboard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Resize();
}

void TKeyboard::BuildKeys() {
    // The rebuild may come from a handler run by one of these very keys, so they are only
    // hidden and cut off here and deleted once their click has returned.
    for (const Tecla& t : teclas_) {
        t.boton->disconnect(this);
        t.boton->hide();
        t.boton->setObjectName(QString());
        t.boton->deleteLater();
    }
    teclas_.clear();

    for (const TeclaPanel& tp : TeclasDelModo(keyboardMode_)) {
        auto* boton = new QPushButton(tp.rotulo, this);
        boton->setObjectName(NombreTecla(tp));
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setAutoDefault(false);
        const Tecla tecla{tp, boton};
        teclas_.append(tecla);
        switch (tp.ranura) {
            case RanuraTecla::LeftShift:
            case RanuraTecla::RightShift:
                connect(boton, &QPushButton::clicked, this,
                        [this, r = tp.ranura] { ShiftKeyClick(r); });
                break;
            case RanuraTecla::Caps:
                connect(boton, &QPushButton::clicked, this, [this] { CapsKeyClick(); });
                break;
            default:
                connect(boton, &QPushButton::clicked, this, [this, tecla] { KeyClick(tecla); });
                break;
        }
        boton->show();
    }
    Resize();
    UpdateCaptions();
    ApplyOptions();
}

void TKeyboard::Resize() {
    const MedidasTeclas m = MedirTeclas(keyboardMode_, width(), height(), frameWidth());
    for (const Tecla& t : teclas_) {
        t.boton->setGeometry(SituarTecla(keyboardMode_, m, t.tecla));
    }
}

void TKeyboard::UpdateCaptions() {
    if (!EsMaquina(keyboardMode_)) {
        return;
    }
    for (const Tecla& t : teclas_) {
        if (t.tecla.ranura == RanuraTecla::Caracter) {
            t.boton->setText(RotuloVisible(t.tecla, shiftOn_, capsOn_));
        }
    }
}

QPushButton* TKeyboard::Especial(RanuraTecla ranura) const {
    for (const Tecla& t : teclas_) {
        if (t.tecla.ranura == ranura) {
            return t.boton;
        }
    }
    return nullptr;
}

void TKeyboard::Resaltar(QPushButton* boton, bool encendido) {
    if (!boton) {
        return;
    }
    // Only what is set here belongs to the key; everything else keeps following the panel.
    QPalette paleta;
    QFont letra;
    if (encendido) {
        if (highlightColor_.isValid()) {
            paleta.setColor(QPalette::ButtonText, highlightColor_);
        }
        if (options_.testFlag(TOptionItems::BoldShiftIndicator)) {
            letra.setBold(true);
        }
    }
    boton->setPalette(paleta);
    boton->setFont(letra);
}

void TKeyboard::UpdateShiftIndicator() {
    Resaltar(Especial(RanuraTecla::LeftShift), shiftOn_);
    Resaltar(Especial(RanuraTecla::RightShift), shiftOn_);
    Resaltar(Especial(RanuraTecla::Caps), capsOn_);
    UpdateCaptions();
}

void TKeyboard::ApplyOptions() {
    for (const Tecla& t : teclas_) {
        t.boton->setFlat(flatKeys_);
    }
    const auto aplicar = [this](QPushButton* boton, TOptionItems desactivar, TOptionItems ocultar) {
        if (boton) {
            boton->setEnabled(!options_.testFlag(desactivar));
            boton->setVisible(!options_.testFlag(ocultar));
        }
    };
    using O = TOptionItems;
    aplicar(Especial(RanuraTecla::Tab), O::DisableTab, O::HideTab);
    aplicar(Especial(RanuraTecla::Caps), O::DisableCaps, O::HideCaps);
    aplicar(Especial(RanuraTecla::LeftShift), O::DisableLeftShift, O::HideLeftShift);
    aplicar(Especial(RanuraTecla::RightShift), O::DisableRightShift, O::HideRightShift);
    aplicar(Especial(RanuraTecla::Enter), O::DisableEnter, O::HideEnter);
    aplicar(Especial(RanuraTecla::Backspace), O::DisableBackspace, O::HideBackspace);
    aplicar(Especial(RanuraTecla::Space), O::DisableSpace, O::HideSpace);
    if (keyboardMode_ == kbmAlphaNumericFunction) {
        for (const Tecla& t : teclas_) {
            if (t.tecla.ranura == RanuraTecla::Caracter && t.tecla.fila == 0 &&
                t.tecla.columna == 0) {
                aplicar(t.boton, O::DisableEscape, O::HideEscape);
            }
        }
    }
}

void TKeyboard::Pitar() const {
    if (beepOnKeyPressed_) {
        QApplication::beep();
    }
}

void TKeyboard::ShiftKeyClick(RanuraTecla Sender) {
    Pitar();
    shiftOn_ = !shiftOn_;
    emit OnSpecialKey(this, Sender == RanuraTecla::LeftShift ? skLeftShift : skRightShift);
    emit OnShiftStateChange(this, shiftOn_);
    UpdateShiftIndicator();
}

void TKeyboard::CapsKeyClick() {
    Pitar();
    capsOn_ = !capsOn_;
    shiftOn_ = false;
    emit OnSpecialKey(this, skCaps);
    emit OnCapsStateChange(this, capsOn_);
    emit OnShiftStateChange(this, shiftOn_);
    UpdateShiftIndicator();
}

void TKeyboard::KeyClick(const Tecla& Sender) {
    Pitar();
    const QString rotulo = Sender.boton->text();
    const std::optional<TSpecialKey> funcion =
        keyboardMode_ == kbmAlphaNumericFunction ? TeclaDeFuncion(rotulo) : std::nullopt;
    if (funcion) {
        emit OnSpecialKey(this, *funcion);
    } else if (Sender.tecla.ranura == RanuraTecla::Tab) {
        emit OnSpecialKey(this, skTab);
        // The tab character alone, not the Tab key, which would move the focus on.
        Teclear(Qt::Key_unknown, QStringLiteral("\t"));
    } else if (Sender.tecla.ranura == RanuraTecla::Enter) {
        emit OnSpecialKey(this, skEnter);
        Teclear(Qt::Key_Return, QStringLiteral("\r"));
    } else if (Sender.tecla.ranura == RanuraTecla::Backspace) {
        emit OnSpecialKey(this, skBackspace);
        Teclear(Qt::Key_Backspace, QStringLiteral("\b"));
    } else {
        const QChar c = CaracterDeTecla(rotulo, charCase_, shiftOn_, capsOn_);
        emit OnKey(this, c);
        // Qt numbers the keys of the printable ASCII characters by their upper-case code.
        Teclear(c.toUpper().unicode(), QString(c));
    }
    // Shift holds for one key only; caps lock stays until pressed again.
    if (EsMaquina(keyboardMode_) && shiftOn_) {
        shiftOn_ = false;
        UpdateShiftIndicator();
        emit OnShiftStateChange(this, false);
    }
}

void TKeyboard::Teclear(int tecla, const QString& texto) {
    // Straight to the control's own event handling, press and release as from a physical key,
    // leaving the focus where it is. The control may go away while it handles the press.
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (!linkedControl_) {
            return;
        }
        QKeyEvent evento(tipo, tecla, Qt::NoModifier, texto);
        enviando_ = &evento;
        qApp->installEventFilter(this);
        QCoreApplication::sendEvent(linkedControl_, &evento);
        qApp->removeEventFilter(this);
        enviando_ = nullptr;
    }
}

bool TKeyboard::eventFilter(QObject* watched, QEvent* event) {
    // Only the linked control gets the key: one it leaves unhandled does not climb on to its
    // parents, where an Enter would press a dialog's default button.
    if (event == enviando_ && watched != linkedControl_ && watched->isWidgetType() &&
        linkedControl_ && static_cast<QWidget*>(watched)->isAncestorOf(linkedControl_)) {
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
