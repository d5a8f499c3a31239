#include "candidates.h"

#include "radicals.h"

namespace exact {
namespace forms {

void Depress(const fmpz_poly_t f, Q& shift, std::vector<Q>& g) {
  const slong n = fmpz_poly_degree(f);
  QPoly monic, line, shifted;
  fmpq_poly_set_fmpz_poly(monic.v, f);
  fmpq_poly_make_monic(monic.v, monic.v);
  // x = y - c/n, c the coefficient of x^(n-1) of the monic polynomial.
  Q c;
  fmpq_poly_get_coeff_fmpq(c.v, monic.v, n - 1);
  shift = -(c / Int(n));
  fmpq_poly_set_coeff_fmpq(line.v, 0, shift.v);
  fmpq_poly_set_coeff_si(line.v, 1, 1);
  fmpq_poly_compose(shifted.v, monic.v, line.v);
  g.assign(static_cast<std::size_t>(n + 1), Q());
  for (slong k = 0; k <= n; ++k) fmpq_poly_get_coeff_fmpq(g[static_cast<std::size_t>(k)].v, shifted.v, k);
}

RootSet LinearRoots(const fmpz_poly_t f) {
  Q root(f->coeffs + 0);
  root = -root / Q(f->coeffs + 1);
  return {Rational(root)};
}

RootSet QuadraticRoots(const fmpz_poly_t f) {
  // (-b ± √(b² - 4ac)) / (2a).
  Q a(f->coeffs + 2), b(f->coeffs + 1), c(f->coeffs + 0);
  const Q two_a = Int(2) * a;
  const Term root = SqrtOf(b * b - Int(4) * a * c);
  const Lin centre = Rational(-b / two_a);
  const Lin half = Scale(Single(root), Int(1) / two_a);
  return {Sum(centre, half), Sum(centre, Scale(half, Int(-1)))};
}

std::vector<RootSet> Candidates(const fmpz_poly_t f) {
  switch (fmpz_poly_degree(f)) {
    case 1: return {LinearRoots(f)};
    case 2: return {QuadraticRoots(f)};
    case 3: return CubicRoots(f);
    case 4: return QuarticRoots(f);
    default: return {};
  }
}

}  // namespace forms
}  // namespace exact
