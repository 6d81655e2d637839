#pragma once
// A stand-in for the station's report output: records what the runs sent where, the program's
// printing flag while it printed, and the text of every printed or previewed report; it can be
// told to fail.

#include <QStringList>

#include "app/estado.h"
#include "platform/report/salida_informe.h"
#include "tests/platform/report/paginas_prueba.h"

class SalidaGrabada : public SalidaInforme {
  public:
    QStringList instaladas = {"Listados-HP", "Tiquets"};
    QString predeterminada = "Listados-HP";
    QStringList llamadas;
    QString texto;             // the last printed report as text
    QStringList textos;        // every printed report as text, in order
    QStringList vistas;        // every previewed report as text, in order
    InformeGenerado ultimo;    // the last printed report as laid out
    InformeGenerado previsto;  // the last report previewed, as laid out
    bool imprimiendoAlImprimir = false;
    bool fallar = false;

    QStringList ImpresorasInstaladas() const override { return instaladas; }
    QString ImpresoraPredeterminada() const override { return predeterminada; }
    bool Imprimir(const PaginasInforme& i, const QString& impresora, QString* error) override {
        imprimiendoAlImprimir = Estado.Imprimiendo;
        llamadas.append("imprimir " + impresora);
        ultimo = Recoger(i);
        texto = Texto(i);
        textos.append(texto);
        if (fallar) *error = "La impresora no responde.";
        return !fallar;
    }
    void Previsualizar(const PaginasInforme& i, const QString& impresora) override {
        llamadas.append("previsualizar " + impresora);
        vistas.append(Texto(i));
        previsto = Recoger(i);
    }
    void Disenar(const DisenoInforme& d, const QString& ruta, const ContextoInforme&) override {
        llamadas.append("disenar " + d.nombre + " " + ruta);
    }
};
