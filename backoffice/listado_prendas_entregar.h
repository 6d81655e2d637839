#pragma once
// "Relación de prendas a entregar": every garment line of the tickets whose expected delivery
// date lies in the range, delivered or not, by ticket, delivery date and tag.

#include <QDate>

#include "backoffice/consulta_listado.h"

class TBaseDatos;

ConsultaListado SqlPrendasAEntregar(const QDate& desde, const QDate& hasta);

// Prints "fr027" in the preview, or "frt27" on the ticket printer (`tickets`). The user is told
// " No existen registros para esta consulta " when nothing matches; false then and on a failure.
bool ListarPrendasAEntregar(TBaseDatos& empresa, const QDate& desde, const QDate& hasta,
                            bool tickets);
