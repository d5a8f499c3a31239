#pragma once

// Radicals of rationals and of real quadratic surds a + b√m, simplified
// exactly: square (cube, fourth-power) factors taken out as far as the
// factoring budget finds them, a nested root denested where a² - b²m is a
// square, the sign of a negative radicand moved out (i√, -∛).

#include "expr.h"

namespace exact {
namespace forms {

// a + b√m, m > 1 free of the square factors found (b = 0: rational).
struct Surd {
  Q a, b;
  Z m;
};

// n > 0 = k^power * rest, with rest free of power-th powers of the primes
// below a bound and, when small enough to factor within the budget, of all.
void SplitPower(const fmpz_t n, int power, fmpz_t k, fmpz_t rest);

// √r (i√-r for r < 0) as one term.
Term SqrtOf(const Q& r);
// √r as a surd (real r >= 0).
Surd SurdSqrt(const Q& r);
int Sign(const Surd& s);
Lin FromSurd(const Surd& s);
// √s, i√-s for s < 0; denested when it can be.
Lin SqrtOf(const Surd& s);
// The real cube root of s.
Lin CbrtOf(const Surd& s);

}  // namespace forms
}  // namespace exact
