#pragma once
// Which engine and server this station's databases live on, from the [Base de Datos] section of
// "VeltLav.ini": Motor ("SQLite", the default, or "PostgreSQL"), Servidor, Puerto, Base and
// Usuario. The password never lives there: the PostgreSQL client reads it from ~/.pgpass.

#include "platform/db/conexion.h"

// The shared database: the file in the shared folder, or the shared schema on the server.
ParametrosConexion ParametrosBaseGeneral();
// The database of a company: the file in its folder, or its schema on the server.
ParametrosConexion ParametrosBaseEmpresa(int empresa);
