#pragma once
// Opening the current company (Estado.EmpresaActual): its folder made when missing, the company
// database pointed at it, its missing tables created, every closed table of the data module
// opened, then the user and company shown and, for an archive company, the user told that its
// data are for consultation only. The login and the company switch run the same steps.

#include <functional>

// `mostrarEstado` shows the user and company (the main window's status bar) once the tables
// are open; `avance` is told after each of the six stages (folder, connection, tables created,
// tables opened, status shown, notice). False when the company did not open: the user has been
// told why.
bool AbrirEmpresa(const std::function<void()>& mostrarEstado = {},
                  const std::function<void()>& avance = {});
