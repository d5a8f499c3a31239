#include "no_short_form.h"

#include "modular.h"

#include <algorithm>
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
  Z nearest;
  arf_get_fmpz(nearest.v, arb_midref(re), ARF_RND_NEAR);
  return !arb_contains_fmpz(re, nearest.v);
}

bool Shown(const Source& source, bool& wide, slong prec) {
  const fmpz_poly_struct* f = source.equation.v;
  if (fmpz_poly_degree(f) != 4 || source.roots.size() != 4) return false;
  const acb_struct* x[4];
  for (int i = 0; i < 4; ++i) x[i] = source.roots[static_cast<std::size_t>(i)].disk.v;
  const fmpz* a = f->coeffs + 4;
  Acb v, w;
  for (int i = 0; i < 4; ++i) {
    acb_mul_fmpz(v.v, x[i], a, prec);
    if (!NotInteger(v.v, wide, prec)) return false;
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      acb_add(v.v, x[i], x[j], prec);
      acb_mul_fmpz(v.v, v.v, a, prec);
      acb_mul(w.v, x[i], x[j], prec);
      acb_mul_fmpz(w.v, w.v, a, prec);
      if (!NotInteger(v.v, wide, prec) && !NotInteger(w.v, wide, prec)) return false;
    }
  }
  for (int k = 1; k < 4; ++k) {
    // {0, k} and the other two.
    int rest[2], n = 0;
    for (int j = 1; j < 4; ++j) {
      if (j != k) rest[n++] = j;
    }
    acb_mul(v.v, x[0], x[k], prec);
    acb_mul(w.v, x[rest[0]], x[rest[1]], prec);
    acb_add(v.v, v.v, w.v, prec);
    acb_mul_fmpz(v.v, v.v, a, prec);
    if (!NotInteger(v.v, wide, prec)) return false;
  }
  return true;
}

}  // namespace

bool NoShortForm(const Source& source) {
  // Disks too wide for a²·x_i·x_j (a large leading coefficient) say
  // nothing; the primes decide then.
  bool wide = false;
  if (Shown(source, wide, kPrec)) return true;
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
