#pragma once
// The ticket search "Buscar Albaranes": every ticket in number order, the tickets a number
// names (as its ticket number, its final ticket's number or its customer's number), or the
// tickets whose name holds the typed text, ignoring letter case and accents ("muñoz" finds
// "MUÑOZ"; a text of one or two characters, the names that start with it). The typed text
// always travels as a bound value; a number longer than any stored number finds nothing. Each
// ticket row opens onto its lines.
//
// Every ticket and the name search are a cursor over the tickets table in number order, read a
// window at a time, the name search through the search index of the names; only a number's few
// tickets come from a query.

#include <QObject>
#include <QString>

class TBaseDatos;
class TConsulta;
class TDataSet;
class TTabla;

class TBusquedaAlbaranes : public QObject {
    Q_OBJECT
  public:
    TBusquedaAlbaranes(TBaseDatos& empresa, QObject* propietario);

    // Runs the search of that mode: "1" searches the text, any other mode lists every ticket.
    // Returns the dataset that holds the tickets found, open, with the lines following it.
    TDataSet* Buscar(const QString& modo, const QString& texto);

    TDataSet* Resultado() const { return resultado_; }
    TTabla* Lineas() const { return lineas_; }
    // The number of the current ticket found; 0 when none.
    qint64 TicketElegido() const;

  private:
    void Mostrar(TDataSet* ds);

    TTabla* tabla_;
    TConsulta* numeros_;
    TTabla* lineas_;
    TDataSet* resultado_ = nullptr;
};
