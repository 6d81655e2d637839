#pragma once
// The dataset helpers every window uses: emptying a table, copying rows between datasets and
// the code of a database error.

#include <exception>

class TDataSet;
class TTabla;

// Deletes every row of the table inside one transaction of its database (rolled back, and the
// error passed on, when a delete fails). With `sinEvento` the table's BeforeDelete is detached
// meanwhile and attached again afterwards, also after an error.
void VaciarDataSet(TTabla& tabla, bool sinEvento);

// Appends a row to `destino` for each row of `origen`, from the first: each field of the new
// row still empty after destino's OnNewRecord takes origen's field of the same name (never an
// auto-increment field); then posts it.
void CopiarTabla(TDataSet& origen, TTabla& destino);

// The code of a database error (9729 for a key violation); -1 for any other exception.
int CodigoErrorBDE(const std::exception& e);
