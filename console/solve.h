#pragma once

// The command as the window's compute button runs it, and the exact roots.

#include <optional>
#include <string>

#include "exact_roots.h"
#include "options.h"
#include "text_window.h"

namespace cli {

// One press of the compute button. An error ends the command where it
// happens, as the window's error handler sees it: the box text is returned
// and the floating-point state is cleared for the next run. With `shorten`,
// the conversion error of a very long text quotes only its start.
std::optional<std::string> Solve(TextWindow& window, bool shorten);

// The exact roots of the typed texts, once the command accepted all five
// (a fault inside a method after that still has them).
std::optional<exact::Result> ExactRoots(const Options& options, const TextWindow& window);

}  // namespace cli
