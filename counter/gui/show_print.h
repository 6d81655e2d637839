#pragma once
// The notice on top of every window while a ticket goes to the printer.

#include <QWidget>

#include "counter/aviso_impresion.h"

class TShowPrint final : public QWidget, public AvisoImpresion {
    Q_OBJECT

  public:
    explicit TShowPrint(QWidget* parent = nullptr);

    void Mostrar() override;
    void Ocultar() override;
};
