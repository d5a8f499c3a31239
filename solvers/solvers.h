#pragma once

// Closed-form solvers for polynomial equations of degree two to four.
//
// Coefficients come by value, highest power first; results go out through
// references in the order Discriminant (cubic only), x1, x2, ..., Failed
// (quartic methods only). No solver tests its leading coefficient: it must
// not be zero. A floating-point fault raises FloatError (see fp.h) at the
// value where it occurs; roots stored before it keep their new values.
//
// Inside each solver the double coefficients a, b, ... have extended copies
// A, B, ...; every formula works on the copies.

#include "root.h"

namespace solvers {

// a*x^2 + b*x + c = 0. x1 takes +sqrt, x2 -sqrt; no sorting.
void SolveQuadratic(double a, double b, double c, Root& x1, Root& x2);

// a*x^3 + b*x^2 + c*x + d = 0. Discriminant < 0: three real roots, x1 the
// largest, x2 the smallest, x3 the middle one. Discriminant == 0: x1 the
// simple root, x2 == x3 the double one. Discriminant > 0: x1 real, x2 and
// x3 a conjugate pair with x2.Im >= 0.
void SolveCubic(double a, double b, double c, double d, double& Discriminant,
                Root& x1, Root& x2, Root& x3);

// a*x^4 + b*x^3 + c*x^2 + d*x + e = 0 with the linear term of its depressed
// form dropped: exact when that term is zero, the fallback of the two
// methods below.
void SolveBiquadratic(double a, double b, double c, double d, double e,
                      Root& x1, Root& x2, Root& x3, Root& x4);

// The quartic as a product of two quadratics through its resolvent cubic.
// Sets Failed, and writes no root, when the resolvent root it needs is not
// positive.
void SolveByFactoring(double a, double b, double c, double d, double e,
                      Root& x1, Root& x2, Root& x3, Root& x4, bool& Failed);

// The quartic by the Descartes-Euler method: roots as sums of square roots
// of the resolvent's roots. Sets Failed, and writes no root, when a
// resolvent root it needs is too close to zero.
void SolveDescartesEuler(double a, double b, double c, double d, double e,
                         Root& x1, Root& x2, Root& x3, Root& x4, bool& Failed);

}  // namespace solvers
