#pragma once

// The wide route's pieces (fast_wide.cpp drives them):
//
// fast_wide_certify.cpp  the exact coefficients; the double-double
//                        route's disks, the near roots' residuals p(z_j)
//                        evaluated on those coefficients
// fast_wide_publish.cpp  those disks rounded, ordered and made a result
// fast_wide_tie.cpp      intervals shown to hold a rounding tie
// fast_wide_start.cpp    approximations where the iteration's points had
//                        no shape of real roots and pairs

#include <complex>

#include "fast_exact.h"
#include "fast_path.h"
#include "internal.h"

namespace exact {
namespace detail {
namespace fast {

// The equation's coefficients exactly, a[0] of x^0 to a[degree] (the roots
// at zero split off), scaled as Coefficients::a is: each of those is
// within kCoefficientError of its ball here, which has radius 0.
class ExactCoefficients {
 public:
  explicit ExactCoefficients(const Coefficients& c);
  ExactCoefficients(const ExactCoefficients&) = delete;
  ExactCoefficients& operator=(const ExactCoefficients&) = delete;
  ~ExactCoefficients();

  int degree;
  arb_ptr a;
  // The same as an integer polynomial.
  Poly f;
};

// The equation as typed, c's exact coefficients of x^0 to x^typed_degree:
// the same polynomial as the texts read by ReadPolynomial, but for a
// power of ten, without the work of reading them again.
void TypedPolynomial(const Coefficients& c, fmpz_poly_t f);

// Certify's disks, the residual p(z_j) now a ball on the exact coefficients
// at prec bits in place of the double-double value and its error bound:
// the radii r (the lower root of a pair shares its upper one's), true when
// they hold one root each, pairwise apart, the pairs' off the axis. w[j]
// is the Weierstrass correction p(z_j) / (a_n prod_{k != j} (z_j - z_k))
// in doubles, for a step, whatever the proof gives (0 where not finite).
bool CertifyExact(const ExactCoefficients& f, const Coefficients& c, const Approximation& z, slong prec,
                  double r[4], std::complex<double> w[4]);

// Approximations for an equation whose iteration in doubles gave points
// of no shape (Approximate failed): its two nearest points taken for one
// pair and all polished together (Refine). False when the points are not
// of that kind or the polishing fails.
bool ApproximateNearRoots(const Coefficients& c, Approximation& z);

// The disks about z of radii r rounded to 17 digits and ordered as the Arb
// path orders its roots, published as a result of the wide route; false,
// result untouched, when a part does not round or two real parts that
// decide the order round alike.
bool PublishDisks(const Coefficients& c, const Approximation& z, const double r[4],
                  const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
                  Result& result);

}  // namespace fast
}  // namespace detail
}  // namespace exact
