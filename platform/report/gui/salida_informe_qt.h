#pragma once
// Report output on this station: CUPS printers through Qt, the preview and the designer windows.

#include <QPointer>
#include <QWidget>

#include "platform/report/salida_informe.h"

class SalidaInformeQt : public SalidaInforme {
  public:
    explicit SalidaInformeQt(QWidget* ventana = nullptr) : ventana_(ventana) {}

    QStringList ImpresorasInstaladas() const override;
    QString ImpresoraPredeterminada() const override;
    bool Imprimir(const PaginasInforme& informe, const QString& impresora, QString* error) override;
    void Previsualizar(const PaginasInforme& informe, const QString& impresora) override;
    void Disenar(const DisenoInforme& diseno, const QString& ruta,
                 const ContextoInforme& contexto) override;

  private:
    QPointer<QWidget> ventana_;  // owner of the windows opened
};
