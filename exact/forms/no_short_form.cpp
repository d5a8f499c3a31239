#include "no_short_form.h"

#include "modular.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace exact {
namespace forms {
namespace {

constexpr slong kPrec = 128;

// v holds no integer: its imaginary part excludes 0, or its real part,
// narrower than 1/2, excludes the integer nearest its midpoint (the only
// one it could hold).
bool NotInteger(const acb_t v, bool& wide, slong prec) {
  (void)prec;
  if (!arb_contains_zero(acb_imagref(v))) return true;
  const arb_struct* re = acb_realref(v);
  if (!arb_is_finite(re) || mag_cmp_2exp_si(arb_radref(re), -2) > 0) {
    wide = true;
    return false;
  }
  const arf_struct* mid = arb_midref(re);
  if (arf_cmpabs_2exp_si(mid, 50) < 0) {
    // In doubles: d is within 2^-53 |mid| of the midpoint, the radius's
    // double is an upper bound, and the nearest integer to d is the only
    // one the ball can hold.
    const double d = arf_get_d(mid, ARF_RND_NEAR);
    const double n = std::nearbyint(d);
    const double gap = std::fabs(d - n) - std::fabs(d) * 0x1p-52;
    return gap > mag_get_d(arb_radref(re)) * (1 + 0x1p-50);
  }
  Z nearest;
  arf_get_fmpz(nearest.v, mid, ARF_RND_NEAR);
  return !arb_contains_fmpz(re, nearest.v);
}

// With X_i = a·x_i: a rational root makes its X_i an integer; a quadratic
// factor (and so any split into two quadratics or a quadratic and two
// linear factors) makes a pairing's resolvent root a(x_i x_j + x_k x_l)
// rational, so an integer, and X_i X_j + X_k X_l = a times it an integer
// too. Each shown not an integer rules its case out; what remains is an
// irreducible quartic whose resolvent has no rational root.
bool Shown(const Source& source, bool& wide, slong prec) {
  const fmpz_poly_struct* f = source.equation.v;
  if (fmpz_poly_degree(f) != 4 || source.roots.size() != 4) return false;
  const fmpz* a = f->coeffs + 4;
  Acb x[4], p, q, v;
  for (int i = 0; i < 4; ++i) {
    acb_mul_fmpz(x[i].v, source.roots[static_cast<std::size_t>(i)].disk.v, a, prec);
    if (!NotInteger(x[i].v, wide, prec)) return false;
  }
  // {0, k} and the other two.
  const int others[4][2] = {{0, 0}, {2, 3}, {1, 3}, {1, 2}};
  for (int k = 1; k < 4; ++k) {
    acb_mul(p.v, x[0].v, x[k].v, prec);
    acb_mul(q.v, x[others[k][0]].v, x[others[k][1]].v, prec);
    acb_add(v.v, p.v, q.v, prec);
    if (!NotInteger(v.v, wide, prec)) return false;
  }
  return true;
}

}  // namespace

bool NoShortForm(const Source& source) {
  // Disks too wide for X_i X_j (a large leading coefficient) say
  // nothing; the primes decide then.
  bool wide = false;
  // The products need bits for their integer part and a few more: one
  // limb for the common small equation.
  slong magnitude = 0;
  for (const SourceRoot& root : source.roots) {
    for (const arb_struct* part : {acb_realref(root.disk.v), acb_imagref(root.disk.v)}) {
      if (!arf_is_zero(arb_midref(part))) {
        magnitude = std::max(magnitude, arf_abs_bound_lt_2exp_si(arb_midref(part)));
      }
    }
  }
  const slong lead = static_cast<slong>(fmpz_bits(source.equation.v->coeffs + fmpz_poly_degree(source.equation.v)));
  const slong prec = std::clamp<slong>(2 * lead + 2 * magnitude + 24, 60, kPrec);
  if (Shown(source, wide, prec)) return true;
  if (!wide || fmpz_poly_degree(source.equation.v) != 4 || source.roots.size() != 4) return false;
  // Without a rational root of the resolvent the quartic has no quadratic
  // factor (a pair's a(x_i x_j + x_k x_l) would be one), so only a rational
  // root is left to rule out: a·x_i, narrow enough far more often.
  ZPoly resolvent;
  IntegerResolvent(source.equation.v, resolvent.v);
  if (!ShownNoRationalRoot(resolvent.v)) return false;
  Acb v;
  for (const SourceRoot& root : source.roots) {
    acb_mul_fmpz(v.v, root.disk.v, source.equation.v->coeffs + 4, kPrec);
    if (!NotInteger(v.v, wide, kPrec)) return false;
  }
  return true;
}

}  // namespace forms
}  // namespace exact
