#pragma once
// This user's settings on this station: "VeltLav.ini" in the per-user folder. Every reader and
// writer of the file goes through here; the sections and keys stay as the shop's files have
// always named them:
//   [Parámetros]     Idioma Aplicación = 0 .. 3, Percha Motorizada = S / N, Tiempo Espera
//   [Impresora]      Tickets, Listados, Resguardos = the printer of each kind
//   [Configuracion]  Net Dir = the folder every station of the shop shares
//   [Base de Datos]  Motor, Servidor, Puerto, Base, Usuario (never the password)
//   [Puertos]        LPT1 .. LPT4, COM1 .. COM4 = the device of each ticket-printer port
//   [Camara]         Dispositivo = the camera the pictures are taken with
// The settings of the whole installation are AjustesInstalacion's.

#include <QString>
#include <QStringList>

#include "platform/report/informes_ejecucion.h"

namespace AjustesUsuario {

// The language index of the interface; 0 (Spanish) by default.
int IdiomaAplicacion();
// "S" when the motorised conveyor is used; "N" by default.
QString PerchaMotorizada();
// The conveyor is used only when the setting is exactly "S".
bool UsaPerchaMotorizada();
// Seconds between two garments brought by the conveyor; 10 by default.
int TiempoEspera();
// The printer stored for a kind; empty when none is.
QString Impresora(TipoImpresora tipo);
QString NetDir();
// False when the file cannot be written.
bool GrabarNetDir(const QString& carpeta);

struct BaseDatos {
    QString motor;  // as typed: "PostgreSQL" in any letter case, anything else is SQLite
    QString servidor;
    int puerto = 0;
    QString base;
    QString usuario;

    bool operator==(const BaseDatos&) const = default;
};
// With the defaults "localhost", 5432 and "veltlav" for a missing server, port and database.
BaseDatos BaseDeDatos();

// The device set for a ticket-printer port ("LPT1" .. "COM4"), blanks trimmed; empty when none.
QString Puerto(const QString& nombre);
// The eight ports, "LPT1" .. "LPT4" then "COM1" .. "COM4".
QStringList NombresPuertos();

// The writers of the settings window; each is false when the file cannot be written.
bool GrabarIdiomaAplicacion(int idioma);
// Writes "S" or "N".
bool GrabarPerchaMotorizada(bool usar);
bool GrabarTiempoEspera(int segundos);
bool GrabarImpresora(TipoImpresora tipo, const QString& nombre);
bool GrabarPuerto(const QString& nombre, const QString& dispositivo);
bool GrabarBaseDeDatos(const BaseDatos& b);

// The camera of this station (the platform's id of the device); empty when none was chosen.
QString Camara();
bool GrabarCamara(const QString& id);

}  // namespace AjustesUsuario
