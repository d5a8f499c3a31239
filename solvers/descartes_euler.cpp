#include <cmath>

#include "depressed.h"
#include "fp.h"
#include "solvers.h"

namespace solvers {

namespace {

// Resolvent roots closer to zero than this are unusable.
constexpr long double kThreshold = 1e-15L;

}  // namespace

void SolveDescartesEuler(double a, double b, double c, double d, double e,
                         Root& x1, Root& x2, Root& x3, Root& x4, bool& Failed) {
  Failed = false;
  const long double A = a, B = b, C = c, D = d, E = e;
  const long double p = Store(DepressedP(A, B, C));
  const long double q = Store(DepressedQ(A, B, C, D));
  const long double r = Store(DepressedR(A, B, C, D, E));

  // Resolvent z^3 + (p/2)*z^2 + ((p^2 - 4r)/16)*z - q^2/64 = 0, whose roots
  // are the squares of s1, s2, s3 with x = +-s1 +-s2 +-s3 - B/(4A).
  double discriminant;
  Root z1, z2, z3;
  SolveCubic(1.0, Store(p / 2), Store((p * p - 4 * r) / 16),
             Store(((-q) * q) / 64), discriminant, z1, z2, z3);

  if (discriminant <= 0) {
    if (fabsl(z1.Re) < kThreshold || fabsl(z2.Re) < kThreshold ||
        fabsl(z3.Re) < kThreshold) {
      Failed = true;
      return;
    }
  } else if (z1.Re < kThreshold) {
    Failed = true;
    return;
  }

  // The shift is one extended value, the same in every root.
  const long double shift = Shift(A, B);

  if (discriminant <= 0) {
    // Three real resolvent roots: all positive, or z1 positive and the
    // other two negative (their product is q^2/64 > 0). The signs make
    // s1*s2*s3 carry the sign of -q.
    long double a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
    if (z1.Re > 0 && z2.Re > 0 && z3.Re > 0) {
      a1 = Store(q < 0 ? sqrtl(z1.Re) : -sqrtl(z1.Re));
      a2 = Store(sqrtl(z2.Re));
      a3 = Store(sqrtl(z3.Re));
    } else if (z1.Re > 0 && z2.Re < 0 && z3.Re < 0) {
      a1 = Store(q < 0 ? -sqrtl(z1.Re) : sqrtl(z1.Re));
      b2 = Store(sqrtl(-z2.Re));
      b3 = Store(sqrtl(-z3.Re));
    } else {
      // Rounding has given the resolvent roots a sign pattern no exact
      // resolvent has; no choice of signs reproduces the quartic then.
      Failed = true;
      return;
    }
    x1.Re = Store(((a1 + a2) + a3) - shift);
    x1.Im = Store((b1 + b2) + b3);
    x2.Re = Store(((a1 - a2) - a3) - shift);
    x2.Im = Store((b1 - b2) - b3);
    x3.Re = Store(((a2 - a1) - a3) - shift);
    x3.Im = Store((b2 - b1) - b3);
    x4.Re = Store(((a3 - a1) - a2) - shift);
    x4.Im = Store((b3 - b1) - b2);
    return;
  }

  // One real resolvent root z1 and the pair u +- i*v from z2. phi, the
  // argument of u + i*v, is stored.
  const long double u = z2.Re, v = z2.Im;
  double phi = 0.0;
  if (u > 0) {
    phi = Store(atanl(v / u));
  } else if (u < 0) {
    phi = Store(atanl(v / u) + kPi);
  } else if (v > 0) {
    phi = kHalfPi;
  } else if (v < 0) {
    phi = -kHalfPi;
  }
  long double a1 = 0;
  if (q < 0) {
    a1 = Store(sqrtl(z1.Re));
  } else if (q > 0) {
    a1 = Store(-sqrtl(z1.Re));
  }
  // M, c and s stay extended.
  const long double M = 2 * sqrtl(sqrtl(u * u + v * v));
  const long double half = static_cast<long double>(phi) / 2;
  const long double cs = cosl(half);
  const long double sn = sinl(half);
  x1.Re = Store((M * cs + a1) - shift);
  x1.Im = 0.0;
  x2.Re = Store((a1 - M * cs) - shift);
  x2.Im = 0.0;
  x3.Re = Store(-a1 - shift);
  x3.Im = Store(M * sn);
  x4.Re = Store(-a1 - shift);
  x4.Im = Store(-M * sn);
}

}  // namespace solvers
