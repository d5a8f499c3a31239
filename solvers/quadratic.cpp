#include <cmath>

#include "fp.h"
#include "solvers.h"

void SolveQuadratic(double a, double b, double c, Root& x1, Root& x2) {
  const long double A = a, B = b, C = c;
  // The discriminant is never rounded: the test and each square root see
  // the same extended value, formed anew each time.
  const long double D = B * B - (4 * A) * C;
  if (D >= 0) {
    x1.Re = Store((sqrtl(B * B - (4 * A) * C) + (-B)) / (2 * A));
    x1.Im = 0.0;
    x2.Re = Store(((-B) - sqrtl(B * B - (4 * A) * C)) / (2 * A));
    x2.Im = 0.0;
  } else {
    // (4a)c - b*b is exactly -D, positive here.
    x1.Re = Store(((-B) / 2) / A);
    x1.Im = Store(sqrtl((4 * A) * C - B * B) / (2 * A));
    x2.Re = Store(((-B) / 2) / A);
    x2.Im = Store(-sqrtl((4 * A) * C - B * B) / (2 * A));
  }
}
