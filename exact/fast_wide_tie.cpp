// An interval that no 17-digit rounding can decide, told in a few double
// operations before the exact test of balls spends a division on it. The
// near pairs of the wide route come out of the double-double proof with
// imaginary parts 2^-57 to 2^-50 wide: longer than the step between
// 17-digit decimals in their decade, and so across a tie.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fast_path.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// 10^k for |k| <= kRange, each the nearest double (strtod rounds
// correctly), within a relative 2^-53; 10^-(kRange + 17) is still normal.
constexpr int kRange = 280;

const double* PowersOfTen() {
  static const double* const table = [] {
    static double t[2 * (kRange + 17) + 1];
    for (int k = -(kRange + 17); k <= kRange + 17; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "1e%d", k);
      t[k + kRange + 17] = std::strtod(text, nullptr);
    }
    return t;
  }();
  return table + kRange + 17;
}

}  // namespace

bool HoldsTie(DD mid, double rad) {
  const double x = std::fabs(mid.hi);
  if (!(x > 1e-270 && x < 1e270) || !(rad > 0 && rad < x)) return false;
  // |mid| is within 2^-53 x of x. Bounds of the interval's ends, each
  // within a few roundings of 2^-53, which the 2^-48 covers.
  const double low = x * (1 - 0x1p-48) - rad * (1 + 0x1p-48);
  const double high = x * (1 + 0x1p-48) + rad * (1 + 0x1p-48);
  const int e = static_cast<int>(std::floor(std::log10(x)));
  const double* p = PowersOfTen();
  // The whole interval in the decade [10^e, 10^(e+1)) (a log10 off by one
  // at a power of ten fails here), where the 17-digit decimals are the
  // multiples of 10^(e-16) and the ties halfway between them, one every
  // 10^(e-16) from 10^e + 10^(e-16) / 2 on, the last half a step below
  // 10^(e+1).
  if (!(p[e] * (1 + 0x1p-50) <= low && high < p[e + 1] * (1 - 0x1p-50))) return false;
  // Longer than a step, the interval holds a tie inside it, with points
  // on either side that round apart.
  return 2 * rad * (1 - 0x1p-50) > p[e - 16] * (1 + 0x1p-50);
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
