#pragma once

// Everything the exact-roots view shows, in one value the main window fills
// after each solve and after each change of a coefficient.

#include <optional>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "root.h"

struct ExactViewBlock {
  std::string heading;      // the block's heading as the window shows it
  std::vector<solvers::Root> roots;  // the roots behind its boxes, in order
};

struct ExactViewInput {
  // The exact roots of the equation last solved; none when there is no
  // result (nothing solved yet, a coefficient changed since, a coefficient
  // refused, or no memory for the exact solve).
  std::optional<exact::Result> exact;
  // The decimal separator the numbers are written with.
  std::string separator = ".";
  // The result blocks that show roots, in the window's order.
  std::vector<ExactViewBlock> blocks;
};
