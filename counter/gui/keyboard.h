#pragma once
// On-screen keyboard panel for touch screens: push buttons laid out in proportion to the panel
// that type into one linked control as a physical keyboard would. The keys never take the
// focus, so tapping them leaves the linked edit focused and its exit handling untouched.

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>

#include "counter/teclado_disposicion.h"

class QPushButton;

class TKeyboard : public QFrame {
    Q_OBJECT

  public:
    explicit TKeyboard(QWidget* AOwner = nullptr);

    TKbMode KeyboardMode() const { return keyboardMode_; }
    // Always rebuilds every key, even for the mode already shown.
    void SetKeyboardMode(TKbMode Value);

    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase Value) { charCase_ = Value; }

    // Font colour of the shift and caps keys while they are on; none leaves the colour alone.
    QColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(const QColor& Value) { highlightColor_ = Value; }

    bool BeepOnKeyPressed() const { return beepOnKeyPressed_; }
    void SetBeepOnKeyPressed(bool Value) { beepOnKeyPressed_ = Value; }

    bool FlatKeys() const { return flatKeys_; }
    void SetFlatKeys(bool Value);

    // The control typed into; none, or one since destroyed, and the keys only raise events.
    QWidget* LinkedControl() const { return linkedControl_; }
    void SetLinkedControl(QWidget* Value);

    TOptions Options() const { return options_; }
    void SetOptions(TOptions Value);

  signals:
    void OnKey(TKeyboard* Sender, QChar Char);
    void OnSpecialKey(TKeyboard* Sender, TSpecialKey SpecialKey);
    void OnShiftStateChange(TKeyboard* Sender, bool ShiftOn);
    void OnCapsStateChange(TKeyboard* Sender, bool CapsOn);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Tecla {
        TeclaPanel tecla;
        QPushButton* boton;
    };

    void BuildKeys();
    void Resize();
    void UpdateCaptions();
    void UpdateShiftIndicator();
    void ApplyOptions();
    void ShiftKeyClick(RanuraTecla Sender);
    void CapsKeyClick();
    void KeyClick(const Tecla& Sender);

    QPushButton* Especial(RanuraTecla ranura) const;
    void Resaltar(QPushButton* boton, bool encendido);
    void Pitar() const;
    void Teclear(int tecla, const QString& texto);

    TKbMode keyboardMode_ = kbmAlphaNumeric;
    TEditCharCase charCase_ = ecNormal;
    QColor highlightColor_;
    bool beepOnKeyPressed_ = false;
    bool flatKeys_ = false;
    QPointer<QWidget> linkedControl_;
    TOptions options_;
    bool shiftOn_ = false;
    bool capsOn_ = false;
    QList<Tecla> teclas_;
    // The key event being handed to the linked control, while it is.
    const QEvent* enviando_ = nullptr;
};
