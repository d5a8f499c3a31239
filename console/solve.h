#pragma once

// The command's result as the console reports it, and the exact roots.

#include <optional>
#include <string>

#include "exact_roots.h"
#include "options.h"
#include "solution.h"

namespace cli {

// The error box text of a run that an error ended, as the window's error
// handler shows it; none for a run without one. With `shorten`, the
// conversion error of a very long text quotes only its start.
std::optional<std::string> ErrorText(const command::Solution& solution, bool shorten);

// The exact roots of the typed texts, when asked for and once the command
// accepted all five (a fault inside a method after that still has them).
std::optional<exact::Result> ExactRoots(const Options& options,
                                        const command::Solution& solution);

// A text for the terminal: each NUL byte, which a terminal would show as
// nothing, as the symbol for null (U+2400).
std::string Visible(const std::string& text);

}  // namespace cli
