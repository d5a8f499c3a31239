#pragma once

namespace solvers {

// Coefficients of the depressed quartic y^4 + p*y^2 + q*y + r = 0 reached by
// x = y - B/(4A), in extended precision and not yet rounded. Products and
// sums run left to right exactly as written: every caller must see the same
// bits, including the solve command, which tests q without rounding it.

inline long double DepressedP(long double A, long double B, long double C) {
  return ((8 * A) * C - (3 * B) * B) / ((8 * A) * A);
}

inline long double DepressedQ(long double A, long double B, long double C,
                              long double D) {
  return (((8 * A) * A) * D + (B * B) * B - ((4 * A) * B) * C) /
         (((8 * A) * A) * A);
}

inline long double DepressedR(long double A, long double B, long double C,
                              long double D, long double E) {
  return ((((16 * A) * B) * B) * C - (((64 * A) * A) * B) * D -
          (((3 * B) * B) * B) * B + (((256 * A) * A) * A) * E) /
         ((((256 * A) * A) * A) * A);
}

// The shift B/(4A) from y back to x, kept extended.
inline long double Shift(long double A, long double B) { return B / (4 * A); }

}  // namespace solvers
