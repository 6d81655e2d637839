#pragma once
// "Envio de noticias al móvil": a news text of up to 160 characters sent to every customer's
// mobile. "&Enviar" is enabled while the text holds something; it asks, sends, tells how it
// went and closes the window.

#include "app/gui/dialogo_enter.h"

class QLineEdit;
class QPushButton;
class TBaseDatos;

class TMantEnvioNoticas : public TDialogoEnter {
    Q_OBJECT
  public:
    // `diario` keeps the mobiles reached while a sending is under way (TDiarioEnvio).
    TMantEnvioNoticas(TBaseDatos& empresa, const QString& diario, QWidget* dueno = nullptr);

    // "&Enviar": asks, sends and closes.
    void accept() override;

  private:
    TBaseDatos& empresa_;
    QString diario_;
    QLineEdit* eNoticias_;
    QPushButton* bEnviar_;
};
