#include <cmath>

#include "depressed.h"
#include "fp.h"
#include "solvers.h"

namespace solvers {

void SolveByFactoring(double a, double b, double c, double d, double e,
                      Root& x1, Root& x2, Root& x3, Root& x4, bool& Failed) {
  Failed = false;
  const long double A = a, B = b, C = c, D = d, E = e;
  const long double p = Store(DepressedP(A, B, C));
  const long double q = Store(DepressedQ(A, B, C, D));
  const long double r = Store(DepressedR(A, B, C, D, E));

  // Resolvent z^3 + p*z^2 + ((p^2 - 4r)/4)*z - q^2/8 = 0. Its first root, as
  // SolveCubic orders them, is the one positive root the factoring needs.
  double discriminant;
  Root z1, z2, z3;
  SolveCubic(1.0, static_cast<double>(p), Store((p * p - 4 * r) / 4),
             Store(((-q) * q) / 8), discriminant, z1, z2, z3);
  const long double m = z1.Re;
  if (m <= 0) {
    Failed = true;
    return;
  }

  // (y^2 - J*y + m + p/2 + q/(2J)) * (y^2 + J*y + m + p/2 - q/(2J)), with
  // J = sqrt(2m). J and the shift stay extended. The factors' discriminants
  // K and L are kept as doubles: each branch tests the rounded value and
  // takes the square root of that same value. J^2 is written as 2m.
  const long double J = sqrtl(2 * m);
  const long double shift = Shift(A, B);
  const double K = Store(2 * m - 4 * (((q / 2) / J) + (p / 2 + m)));
  const double L = Store(2 * m - 4 * ((p / 2 + m) - (q / 2) / J));

  if (K >= 0) {
    x1.Re = Store((J + sqrtl(K)) / 2 - shift);
    x1.Im = 0.0;
    x2.Re = Store((J - sqrtl(K)) / 2 - shift);
    x2.Im = 0.0;
  } else {
    x1.Re = Store(J / 2 - shift);
    x1.Im = Store(sqrtl(-K) / 2);
    x2.Re = Store(J / 2 - shift);
    x2.Im = Store(-sqrtl(-K) / 2);
  }
  if (L >= 0) {
    x3.Re = Store((-J + sqrtl(L)) / 2 - shift);
    x3.Im = 0.0;
    x4.Re = Store((-J - sqrtl(L)) / 2 - shift);
    x4.Im = 0.0;
  } else {
    x3.Re = Store(-J / 2 - shift);
    x3.Im = Store(sqrtl(-L) / 2);
    x4.Re = Store(-J / 2 - shift);
    x4.Im = Store(-sqrtl(-L) / 2);
  }
}

}  // namespace solvers
