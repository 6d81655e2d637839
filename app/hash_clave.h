#pragma once
// Secret codes are kept only as a salted slow hash (libsodium crypto_pwhash_str, Argon2id),
// never in the clear nor under a fixed key. Letter case never matters: both sides are taken in
// upper case.

#include <QString>

// The text to store for a code; empty when the hash cannot be computed (out of memory).
QString CalcularHashClave(const QString& clave);
// True when the typed code is the one the stored hash was computed from. A damaged or empty
// hash matches nothing.
bool ComprobarHashClave(const QString& hash, const QString& tecleada);
