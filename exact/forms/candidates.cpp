#include "candidates.h"

#include "radicals.h"

namespace exact {
namespace forms {

void Depress(const fmpz_poly_t f, Q& shift, std::vector<Q>& g) {
  // In integers: x = (Y - b)/m with m = n·a_n and b = a_(n-1), so that
  // h(Y) = m^n f(x), the sum of a_k m^(n-k) (Y - b)^k (Horner's rule in
  // Y - b), has no Y^(n-1) term; y = Y/m then gives g_j = h_j m^j /
  // (m^n a_n), each reduced once: the same rationals as the monic
  // polynomial composed with y + shift, without its many reductions.
  const slong n = fmpz_poly_degree(f);
  const fmpz* a = f->coeffs;
  Z m, minus_b, power, t;
  fmpz_mul_si(m.v, a + n, n);
  fmpz_neg(minus_b.v, a + n - 1);
  std::vector<Z> h(static_cast<std::size_t>(n + 1));
  fmpz_set(h[0].v, a + n);
  fmpz_one(power.v);
  for (slong k = n - 1, d = 0; k >= 0; --k, ++d) {
    // h·(Y - b), from the top down: each new h_i is h_(i-1) - b·h_i.
    for (slong i = d + 1; i >= 1; --i) {
      fmpz_mul(t.v, minus_b.v, h[static_cast<std::size_t>(i)].v);
      fmpz_add(h[static_cast<std::size_t>(i)].v, h[static_cast<std::size_t>(i - 1)].v, t.v);
    }
    fmpz_mul(h[0].v, h[0].v, minus_b.v);
    fmpz_mul(power.v, power.v, m.v);  // m^(n-k)
    fmpz_addmul(h[0].v, a + k, power.v);
  }
  fmpq_set_fmpz_frac(shift.v, minus_b.v, m.v);
  // power is m^n now; the denominator m^n a_n, over m^j for g_j.
  Z den;
  fmpz_mul(den.v, power.v, a + n);
  g.assign(static_cast<std::size_t>(n + 1), Q());
  Z num, mj(1);
  for (slong j = 0; j <= n; ++j) {
    fmpz_mul(num.v, h[static_cast<std::size_t>(j)].v, mj.v);
    fmpq_set_fmpz_frac(g[static_cast<std::size_t>(j)].v, num.v, den.v);
    fmpz_mul(mj.v, mj.v, m.v);
  }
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
