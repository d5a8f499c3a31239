#include <cmath>

#include "depressed.h"
#include "fp.h"
#include "solvers.h"

namespace solvers {

void SolveBiquadratic(double a, double b, double c, double d, double e,
                      Root& x1, Root& x2, Root& x3, Root& x4) {
  const long double A = a, B = b, C = c, D = d, E = e;
  // y^4 + p*y^2 + r = 0; q is never formed, D reaches the roots through r.
  const long double p = Store(DepressedP(A, B, C));
  const long double r = Store(DepressedR(A, B, C, D, E));

  // Delta (the discriminant of the quadratic in y^2) and the shift stay
  // extended, unrounded, in every test and every root.
  const long double delta = p * p - 4 * r;
  const long double shift = Shift(A, B);

  if (delta >= 0) {
    // Two real values of y^2, s1/2 and s2/2; each gives a pair of roots.
    const long double root = sqrtl(delta);
    const long double s1 = -p + root;
    if (s1 >= 0) {
      const long double t1 = sqrtl(s1 / 2);
      x1.Re = Store(t1 - shift);
      x1.Im = 0.0;
      x2.Re = Store(-t1 - shift);
      x2.Im = 0.0;
    } else {
      const long double u1 = sqrtl((p - root) / 2);
      x1.Re = Store(-shift);
      x1.Im = Store(u1);
      x2.Re = Store(-shift);
      x2.Im = Store(-u1);
    }
    const long double s2 = -p - root;
    if (s2 >= 0) {
      const long double t2 = sqrtl(s2 / 2);
      x3.Re = Store(t2 - shift);
      x3.Im = 0.0;
      x4.Re = Store(-t2 - shift);
      x4.Im = 0.0;
    } else {
      const long double u2 = sqrtl((p + root) / 2);
      x3.Re = Store(-shift);
      x3.Im = Store(u2);
      x4.Re = Store(-shift);
      x4.Im = Store(-u2);
    }
    return;
  }

  // A conjugate pair of values of y^2 (which makes r > 0); theta is the
  // argument of (-p + i*sqrt(4r - p*p))/2, in (0, pi), and is stored.
  double theta;
  if (p < 0) {
    theta = Store(atanl(-sqrtl(4 * r - p * p) / p));
  } else if (p > 0) {
    theta = Store(atanl(-sqrtl(4 * r - p * p) / p) + kPi);
  } else {
    theta = kHalfPi;
  }
  // rho, c and s stay extended.
  const long double rho = sqrtl(sqrtl(r));
  const long double half = static_cast<long double>(theta) / 2;
  const long double cs = cosl(half);
  const long double sn = sinl(half);
  x1.Re = Store(rho * cs - shift);
  x1.Im = Store(rho * sn);
  x2.Re = Store(rho * cs - shift);
  x2.Im = Store(-(rho * sn));
  x3.Re = Store(-rho * cs - shift);
  x3.Im = Store(rho * sn);
  x4.Re = Store(-rho * cs - shift);
  x4.Im = Store(-(rho * sn));
}

}  // namespace solvers
