/*
 * Runs the exact solver on a Solution's texts under a FloatHold, if kind is set.
 */
#include "exact_start.h"

#include "fp.h"

namespace command {

std::optional<exact::Result> ExactRoots(const Solution& solution) {
  if (!solution.kind) return std::nullopt;
  const solvers::FloatHold hold;
  return exact::Solve(solution.texts, solution.separator);
}

}  // namespace command
