#pragma once
// The rules of the login over the data module's users table (tbUser): whose password opens a
// user, what entering makes current, and the release of a user that a run which did not end
// normally left active. Passwords are kept only as salted slow hashes of their upper case
// (app/hash_clave.h); an empty `Clave` means the user has no password.

#include <QString>

// At most this many characters are typed for a password.
inline constexpr int LongitudClave = 8;

// True when the typed text opens a user whose stored `Clave` is `guardada`: a user without a
// password needs nothing; otherwise the text must be the password, in any letter case.
bool ClaveCorrecta(const QString& guardada, const QString& tecleada);

// The stored `Clave` of tbUser's current row.
QString ClaveUsuario();
// The stored `Clave` of the user with this code; empty when the user has none or is missing.
QString ClaveDeUsuario(const QString& codigo);
// True when tbUser's current row is marked as logged in somewhere.
bool UsuarioActivo();

// Makes the user of tbUser's current row the current user (code, alias, company and its name)
// and opens the user's company. The row is marked active only once the company is open, so a
// failed opening leaves it as it was. False when the company did not open; the user has been
// told why.
bool EntrarUsuario();
// Marks the user of tbUser's current row as not logged in. False when the post was refused
// (the user has been told why).
bool LiberarUsuario();
