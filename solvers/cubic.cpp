#include <cmath>

#include "cube_root.h"
#include "fp.h"
#include "solvers.h"

namespace solvers {

void SolveCubic(double a, double b, double c, double d, double& Discriminant,
                Root& x1, Root& x2, Root& x3) {
  const long double A = a, B = b, C = c, D = d;

  // Reduced cubic t^3 + p*t + q = 0 with x = t - b/(3a); p and q are stored.
  const double p = Store(((3 * A) * C - B * B) / ((3 * A) * A));
  const double q = Store((((2 * B) * B) * B - ((9 * A) * B) * C + ((27 * A) * A) * D) /
                         (((27 * A) * A) * A));

  // (p/3)^3 + (q/2)^2, but from the coefficients, not from the rounded p, q.
  const long double N = (3 * A) * C - B * B;
  const long double M = ((2 * B) * B) * B - ((9 * A) * B) * C + ((27 * A) * A) * D;
  Discriminant = Store((((4 * N) * N) * N + M * M) /
                       (((((2916 * A) * A) * A) * A) * A * A));
  const long double P = p, Q = q;

  if (Discriminant < 0) {
    // Three distinct real roots, trigonometric form.
    double phi;
    if (q < 0) {
      phi = Store(atanl((-2 * sqrtl(-Discriminant)) / Q));
    } else if (q > 0) {
      phi = Store(atanl((-2 * sqrtl(-Discriminant)) / Q) + kPi);
    } else {
      phi = kHalfPi;
    }
    const long double Phi = phi;
    const long double R = 2 * sqrtl((-P) / 3);
    const long double s = B / (3 * A);
    x1.Re = Store(R * cosl(Phi / 3) - s);
    x1.Im = 0.0;
    x2.Re = Store(R * cosl((kTwoPi + Phi) / 3) - s);
    x2.Im = 0.0;
    x3.Re = Store(R * cosl((kFourPi + Phi) / 3) - s);
    x3.Im = 0.0;
    // With q == 0 the middle root is the shift itself; the cosine of 3pi/2
    // would leave a remainder in the last bits.
    if (q == 0) x3.Re = Store((-B) / (3 * A));
  } else if (Discriminant > 0) {
    // One real root and a conjugate pair, Cardano's formula. X and Y stay
    // extended: the sign tests and the logarithms see the same values.
    const long double X = sqrtl(Discriminant) + ((-Q) / 2);
    const long double Y = ((-Q) / 2) - sqrtl(Discriminant);
    const long double u = Store(SignedCubeRoot(X));
    const long double v = Store(SignedCubeRoot(Y));
    const long double s = (B / A) / 3;
    const long double sqrt3 = sqrtl(3.0L);
    x1.Re = Store((u + v) - s);
    x1.Im = 0.0;
    x2.Re = Store((-(u + v)) / 2 - s);
    x2.Im = Store((sqrt3 * (u - v)) / 2);
    x3.Re = Store((-(u + v)) / 2 - s);
    x3.Im = Store((sqrt3 * (-(u - v))) / 2);
  } else {
    // A repeated root. w = cbrt(-q/2), its sign taken from the stored q.
    long double w = 0.0L;
    if (q < 0) {
      w = Store(expl(logl(fabsl(Q / 2)) / 3));
    } else if (q > 0) {
      w = Store(-expl(logl(fabsl(Q / 2)) / 3));
    } else {
      w = Store(0.0L);
    }
    const long double s = (B / A) / 3;
    x1.Re = Store(2 * w - s);
    x1.Im = 0.0;
    x2.Re = Store((-w) - s);
    x2.Im = 0.0;
    x3.Re = Store((-w) - s);
    x3.Im = 0.0;
  }
}

}  // namespace solvers
