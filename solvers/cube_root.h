#pragma once

#include <cmath>

namespace solvers {

// Signed real cube root through the logarithm and the exponential, in
// extended precision; the logarithm is never taken of zero.
inline long double SignedCubeRoot(long double y) {
  if (y > 0) return expl(logl(fabsl(y)) / 3);
  if (y < 0) return -expl(logl(fabsl(y)) / 3);
  return 0.0L;
}

}  // namespace solvers
