#pragma once
// Runs a change a user asked for on a dataset or a field: a refusal (a bad value, a database
// error) is shown to the user and the call answers false; a silent abort shows nothing.

#include <functional>

bool IntentarEnDataSet(const std::function<void()>& cambio);
