#pragma once

#include <optional>

#include "exact_roots.h"
#include "solution.h"

namespace command {

// The exact roots of a solve's texts, once the command accepted all five
// (a fault inside a method after that still has them): none when a text
// was missing or no number. The flags the exact layer's own arithmetic
// raises are undone, so they never pass for a fault of the command.
std::optional<exact::Result> ExactRoots(const Solution& solution);

}  // namespace command
