// An irreducible quartic, depressed to y⁴ + p y² + q y + r (x = y + shift,
// a rational shift):
// - q = 0 and r = s² (s rational): y⁴ + py² + r = (y² + s)² - (2s - p)y²,
//   so y = (±√(2s - p) ± √(-2s - p))/2, square roots of rationals only
//   (x⁴ - 10x² + 1: ±√3 ± √2);
// - q = 0: y = ±√((-p ± √D)/2), D = p² - 4r, when D > 0, denested where it
//   can be; and, for r > 0, the first identity with s = √r;
// - q ≠ 0 and a rational root m of Ferrari's resolvent
//   8m³ - 4pm² - 8rm + 4pr - q² with w² = 2m - p > 0: the factors
//   y² ∓ w y + m ± q/(2w), y = (±w ± √(-2m - p ∓ 2q/w))/2.
// Anything else has no short radicals: no candidates.

#include <flint/fmpz_poly_factor.h>

#include "candidates.h"
#include "modular.h"
#include "radicals.h"

namespace exact {
namespace forms {
namespace {

// The four (±A ± B)/2.
RootSet PlusMinus(const Lin& a, const Lin& b) {
  const Q half(1, 2);
  const Lin ha = Scale(a, half), hb = Scale(b, half);
  const Lin na = Scale(ha, Int(-1)), nb = Scale(hb, Int(-1));
  return {Sum(ha, hb), Sum(ha, nb), Sum(na, hb), Sum(na, nb)};
}

// The surd 2s - p (sign +1) or -2s - p (sign -1) for s = √r.
Surd Shifted(const Surd& s, int sign, const Q& p) {
  Surd out;
  out.a = Int(2 * sign) * s.a - p;
  out.b = Int(2 * sign) * s.b;
  out.m = s.m;
  return out;
}

}  // namespace

std::vector<RootSet> QuarticRoots(const fmpz_poly_t f) {
  {
    // The resolvent's roots are rational exactly when Ferrari's m are (and
    // always for q = 0); most quartics' resolvents have no rational root,
    // which a prime shows at a fraction of the cost of the rest.
    ZPoly cubic;
    IntegerResolvent(f, cubic.v);
    if (ShownNoRationalRoot(cubic.v)) return {};
  }
  Q shift;
  std::vector<Q> g;
  Depress(f, shift, g);
  const Q &p = g[2], &q = g[1], &r = g[0];
  std::vector<RootSet> sets;
  if (q.IsZero()) {
    if (r.Sign() > 0) {
      const Surd s = SurdSqrt(r);
      sets.push_back(PlusMinus(SqrtOf(Shifted(s, 1, p)), SqrtOf(Shifted(s, -1, p))));
    }
    const Q d = p * p - Int(4) * r;
    if (d.Sign() > 0) {
      const Surd root = SurdSqrt(d);
      RootSet set;
      for (int sign : {1, -1}) {
        // u = (-p ± √D)/2
        Surd u{-p / Int(2), Int(sign) * root.b / Int(2), root.m};
        if (root.b.IsZero()) u.a = u.a + Int(sign) * root.a / Int(2);
        const Lin y = SqrtOf(u);
        set.push_back(y);
        set.push_back(Scale(y, Int(-1)));
      }
      sets.push_back(set);
    }
  } else {
    // The resolvent's rational roots, from its factors.
    ZPoly resolvent;
    QPoly qr;
    fmpq_poly_set_coeff_si(qr.v, 3, 8);
    fmpq_poly_set_coeff_fmpq(qr.v, 2, (Int(-4) * p).v);
    fmpq_poly_set_coeff_fmpq(qr.v, 1, (Int(-8) * r).v);
    fmpq_poly_set_coeff_fmpq(qr.v, 0, (Int(4) * p * r - q * q).v);
    fmpq_poly_get_numerator(resolvent.v, qr.v);
    fmpz_poly_factor_t factors;
    fmpz_poly_factor_init(factors);
    fmpz_poly_factor(factors, resolvent.v);
    for (slong i = 0; i < factors->num; ++i) {
      const fmpz_poly_struct* lin = factors->p + i;
      if (fmpz_poly_degree(lin) != 1) continue;
      const Q m = -Q(lin->coeffs + 0) / Q(lin->coeffs + 1);
      const Q w2 = Int(2) * m - p;
      if (w2.Sign() <= 0) continue;
      const Surd w = SurdSqrt(w2);  // irrational: f is irreducible
      if (w.b.IsZero()) continue;
      // 2q/w = 2q√n/(k n) for w = k√n.
      const Q qw = Int(2) * q / (w.b * Q(w.m.v));
      RootSet set;
      for (int sign : {1, -1}) {
        const Surd inner{-Int(2) * m - p, Int(-sign) * qw, w.m};
        const Lin wl = Scale(FromSurd(w), Int(sign));
        const Lin root = SqrtOf(inner);
        const RootSet two = {Sum(wl, root), Sum(wl, Scale(root, Int(-1)))};
        for (const Lin& y : two) set.push_back(Scale(y, Q(1, 2)));
      }
      sets.push_back(set);
      break;
    }
    fmpz_poly_factor_clear(factors);
  }
  for (RootSet& set : sets) {
    for (Lin& y : set) y = Sum(Rational(shift), y);
  }
  return sets;
}

}  // namespace forms
}  // namespace exact
