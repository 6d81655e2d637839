#pragma once
// The fixture of the hanger tests: conveyor rows in the shared database, and tickets with
// garment lines written straight into the company, hung or not, delivered or not.

#include <QDate>
#include <QVariant>

#include "tests/support/entorno_datos.h"

template <class Base>
class PerchasPrueba : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        this->Sql(
            "INSERT INTO Articulos (Referencia, Articulo, Precio, PorOcupacion, Almacen) "
            "VALUES ('CAM', 'Camisa', 2.5, 50, 1), ('PAN', 'Pantalón', 4, NULL, 1)");
    }

    // A conveyor row of hangers `primera` to `ultima`.
    void Perchero(int primera, int ultima) {
        this->Sql(QString("INSERT INTO Percha (PrimeraPercha, UltimaPercha) VALUES (%1, %2)")
                      .arg(primera)
                      .arg(ultima),
                  true);
    }
    void Ticket(int ticket) {
        this->Sql(QString("INSERT INTO Tickets (Ticket, Fecha, Cliente, Nombre, Total, Entregado) "
                          "VALUES (%1, '2024-05-01', NULL, 'Cliente %1', 0, 0)")
                      .arg(ticket));
    }
    // A garment line; its key.
    qint64 Linea(int ticket, QVariant percha = {}, bool entregada = false,
                 const QString& articulo = "CAM", int almacen = 1,
                 const QString& descripcion = "Camisa") {
        return this
            ->Valor(QString("INSERT INTO Lineas (Ticket, Articulo, Descripcion, Cantidad, Fecha, "
                            "Almacen, Numero, Entregado) VALUES (%1, '%2', '%3', 1, '2024-05-01', "
                            "%4, %5, %6) RETURNING Linea")
                        .arg(ticket)
                        .arg(articulo, descripcion)
                        .arg(almacen)
                        .arg(percha.isValid() ? percha.toString() : "NULL",
                             entregada ? "'2024-05-10'" : "NULL"))
            .toLongLong();
    }
    // Lines of ticket `ticket`, one per hanger given (0: none).
    void LineasDe(int ticket, const QList<int>& perchas) {
        Ticket(ticket);
        for (int p : perchas) Linea(ticket, p);
    }
    // Hangers 1 to `hasta` held by undelivered garments of one ticket, except those `libres`.
    void Ocupar(int ticket, int hasta, const QList<int>& libres = {}) {
        Ticket(ticket);
        QStringList filas;
        for (int p = 1; p <= hasta; ++p) {
            if (libres.contains(p)) continue;
            filas << QString("(%1, 'PAN', 'Pantalón', 1, '2024-05-01', 2, %2)").arg(ticket).arg(p);
        }
        if (filas.isEmpty()) return;
        this->Sql(
            "INSERT INTO Lineas (Ticket, Articulo, Descripcion, Cantidad, Fecha, Almacen, "
            "Numero) VALUES " +
            filas.join(", "));
    }
    int PerchaDe(qint64 linea) {
        return this->Valor(QString("SELECT Numero FROM Lineas WHERE Linea = %1").arg(linea))
            .toInt();
    }
    QList<int> PerchasDe(int ticket) {
        QList<int> l;
        QSqlQuery q(Datos->Alias->Conexion());
        q.exec(QString("SELECT COALESCE(Numero, 0) FROM Lineas WHERE Ticket = %1 ORDER BY Linea")
                   .arg(ticket));
        while (q.next()) l << q.value(0).toInt();
        return l;
    }
    void IrATicket(int ticket) { ASSERT_TRUE(Datos->tbTickets->FindKey({ticket})); }
};
