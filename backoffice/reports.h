#pragma once
// The report module: runs the shop's listings (backoffice/listados.h) on queries of their own
// over the open company, with the company's row and the translated texts the layouts show,
// to the screen (preview, then the listings printer), at once on the ticket printer, or into a
// spreadsheet file. Made by the program block right after the data module.

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

#include "backoffice/listados.h"

class TConsulta;

// The output choices of the listings' dialogs, by their position.
enum class SalidaListado { Pantalla = 0, Tickets = 1, Excel = 2 };

struct PeticionListado {
    QDate desde;
    QDate hasta;
    int orden = 0;  // position in the listing's list of orders
    SalidaListado salida = SalidaListado::Pantalla;
    int cliente = 0;        // the tickets of one customer
    QString nombreCliente;  // shown beside the number
    QString fichero;        // the spreadsheet's path
};

class TReports : public QObject {
    Q_OBJECT
  public:
    explicit TReports(QObject* parent = nullptr);

    // Runs the listing. False when nothing was printed or written: the query failed, a
    // listing that says so had no rows, or the report could not run; the user has been told
    // (a listing of the day's sales by date with no rows prints nothing and says nothing).
    bool Ejecutar(Listado listado, const PeticionListado& peticion);

    // The listing's own query, open for the request; null when it failed (the user was told).
    std::unique_ptr<TConsulta> Abrir(Listado listado, const PeticionListado& peticion);

    static QString TextoSinRegistros();
    static QString TextoFicheroGenerado();
};

// The one report module, set by the program block (and by the test fixtures).
extern TReports* Reports;
