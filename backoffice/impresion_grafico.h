#pragma once
// A statistics chart on paper: the layout "grafico" shows the company's name, the window's
// title, what the chart covers and the chart's picture. It opens in the preview, which prints on
// the listings printer.

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QString>

class TextosEstadisticas {
    Q_DECLARE_TR_FUNCTIONS(TEstadisticas)
};

struct GraficoImpreso {
    QString titulo;
    QString rango;      // the dates, or the customer, the chart covers
    QByteArray imagen;  // the chart as a PNG picture
};

// False, with the user told, when the report cannot run.
bool ImprimirGrafico(const GraficoImpreso& grafico);

// "Desde 01/03/2024 hasta 31/03/2024".
QString TextoRangoFechas(const QDate& desde, const QDate& hasta);
// "Cliente: 12 Ana López".
QString TextoClienteGrafico(qint64 cliente, const QString& nombre);
