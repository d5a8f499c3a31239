#pragma once

// Double-double numbers, hi + lo with |lo| <= ulp(hi) / 2, for the fast
// path of the exact roots. The sums and products are the usual ones built
// on error-free transformations (Knuth's two-sum, Dekker's split and
// product), so they need round-to-nearest double arithmetic and no fused
// multiply-add; each has a relative error below 8 u^2, u = 2^-53, while
// nothing overflows or underflows (the callers keep every value between
// 2^-600 and 2^600). The certificate charges each operation 32 u^2.

#include <cmath>

namespace exact {
namespace detail {
namespace fast {

struct DD {
  double hi = 0, lo = 0;
};

inline DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// |a| >= |b| or a == 0.
inline DD FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

inline DD TwoProd(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = kSplit * a, cb = kSplit * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The accurate sum (relative error below 3 u^2 + 13 u^3).
inline DD Add(DD x, DD y) {
  const DD s = TwoSum(x.hi, y.hi);
  const DD t = TwoSum(x.lo, y.lo);
  const DD v = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(v.hi, v.lo + t.lo);
}

inline DD Neg(DD x) { return {-x.hi, -x.lo}; }
inline DD Sub(DD x, DD y) { return Add(x, Neg(y)); }

// Relative error below 7 u^2.
inline DD Mul(DD x, DD y) {
  const DD c = TwoProd(x.hi, y.hi);
  const double t = x.hi * y.lo + x.lo * y.hi;
  return FastTwoSum(c.hi, c.lo + t);
}

inline DD FromDouble(double a) { return {a, 0}; }

// |x| rounded up, within a factor 1 + 2^-50 of it.
inline double AbsUp(DD x) { return (std::fabs(x.hi) + std::fabs(x.lo)) * (1 + 0x1p-50); }
// |x| rounded down likewise.
inline double AbsDown(DD x) { return std::fabs(x.hi) * (1 - 0x1p-50); }

}  // namespace fast
}  // namespace detail
}  // namespace exact
