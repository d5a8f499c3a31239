#include <cmath>

#include "fp.h"
#include "solvers.h"

namespace solvers {

void SolveQuadratic(double a, double b, double c, Root& x1, Root& x2) {
  const long double A = a, B = b, C = c;
  // The discriminant is never rounded: the sign test and the square roots
  // see the same extended value.
  const long double D = B * B - (4 * A) * C;
  if (D >= 0) {
    const long double root = sqrtl(D);
    x1.Re = Store((root + (-B)) / (2 * A));
    x1.Im = 0.0;
    x2.Re = Store(((-B) - root) / (2 * A));
    x2.Im = 0.0;
  } else {
    // (4a)c - b*b is exactly -D, positive here.
    const long double root = sqrtl((4 * A) * C - B * B);
    x1.Re = Store(((-B) / 2) / A);
    x1.Im = Store(root / (2 * A));
    x2.Re = Store(((-B) / 2) / A);
    x2.Im = Store(-root / (2 * A));
  }
}

}  // namespace solvers
