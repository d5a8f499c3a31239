#pragma once

#include "solution.h"
#include "window.h"

namespace command {

// Writes a Solution into the window, the one writer of the command's
// results: the message and the focus of a missing coefficient, or the
// roots, headings, labels and report in the order the command has always
// written them, as far as the run got; then raises the error that ended
// it, for the window's error handler.
void Show(const Solution& solution, Window& window);

}  // namespace command
