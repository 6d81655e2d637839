#pragma once
// The silent abort: a handler throws it to stop the operation under way (a post, an insert, a
// cancel) without any message. The caller's window catches it and shows nothing.

#include <exception>

class EAbortar : public std::exception {
  public:
    const char* what() const noexcept override { return "operación abortada"; }
};

[[noreturn]] inline void Abortar() { throw EAbortar(); }
