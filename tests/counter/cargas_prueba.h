#pragma once
// The tickets and garment lines of the workload tests, written straight into the company.

#include <QString>

template <class Entorno>
class CargasPrueba : public Entorno {
  protected:
    // A ticket due for delivery on `entrega` ("yyyy-mm-dd").
    void Ticket(int numero, const char* entrega) {
        this->Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Entrega, Cliente, Nombre, Total) "
                          "VALUES (%1, '2013-05-01', '%2', 1, 'Ana', 0)")
                      .arg(numero)
                      .arg(entrega));
    }
    // A garment of the ticket on hanger `percha` and delivered on `entregado` (SQL values).
    void Linea(int ticket, const char* articulo, const char* percha, const char* entregado) {
        this->Sql(
            QString("INSERT INTO Lineas (Ticket, Fecha, Articulo, Descripcion, Cantidad, Numero, "
                    "Entregado) VALUES (%1, '2013-05-01', '%2', 'Prenda %2', 1, %3, %4)")
                .arg(ticket)
                .arg(articulo, percha, entregado));
    }
};
