#pragma once
// Runs a step on pictures a user asked for: a refusal or a failure (a picture file that cannot
// be written or deleted, a database error) is shown to the user and the call answers false.

#include <functional>

bool IntentarImagen(const std::function<void()>& paso);
