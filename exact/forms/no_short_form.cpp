#include "no_short_form.h"

namespace exact {
namespace forms {
namespace {

constexpr slong kPrec = 128;

// v holds no integer: its imaginary part excludes 0, or no integer lies
// between the ends of its real part.
bool NotInteger(const acb_t v) {
  if (!arb_contains_zero(acb_imagref(v))) return true;
  const arb_struct* re = acb_realref(v);
  if (!arb_is_finite(re)) return false;
  arf_t lo, hi;
  arf_init(lo);
  arf_init(hi);
  arb_get_lbound_arf(lo, re, kPrec);
  arb_get_ubound_arf(hi, re, kPrec);
  Z a, b;
  arf_get_fmpz(a.v, lo, ARF_RND_CEIL);
  arf_get_fmpz(b.v, hi, ARF_RND_FLOOR);
  arf_clear(lo);
  arf_clear(hi);
  return fmpz_cmp(a.v, b.v) > 0;
}

}  // namespace

bool NoShortForm(const Source& source) {
  const fmpz_poly_struct* f = source.equation.v;
  if (fmpz_poly_degree(f) != 4 || source.roots.size() != 4) return false;
  const acb_struct* x[4];
  for (int i = 0; i < 4; ++i) x[i] = source.roots[static_cast<std::size_t>(i)].disk.v;
  const fmpz* a = f->coeffs + 4;
  Acb v, w;
  for (int i = 0; i < 4; ++i) {
    acb_mul_fmpz(v.v, x[i], a, kPrec);
    if (!NotInteger(v.v)) return false;
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      acb_add(v.v, x[i], x[j], kPrec);
      acb_mul_fmpz(v.v, v.v, a, kPrec);
      acb_mul(w.v, x[i], x[j], kPrec);
      acb_mul_fmpz(w.v, w.v, a, kPrec);
      if (!NotInteger(v.v) && !NotInteger(w.v)) return false;
    }
  }
  Z a2;
  fmpz_mul(a2.v, a, a);
  for (int k = 1; k < 4; ++k) {
    // {0, k} and the other two.
    int rest[2], n = 0;
    for (int j = 1; j < 4; ++j) {
      if (j != k) rest[n++] = j;
    }
    acb_mul(v.v, x[0], x[k], kPrec);
    acb_mul(w.v, x[rest[0]], x[rest[1]], kPrec);
    acb_add(v.v, v.v, w.v, kPrec);
    acb_mul_fmpz(v.v, v.v, a2.v, kPrec);
    if (!NotInteger(v.v)) return false;
  }
  return true;
}

}  // namespace forms
}  // namespace exact
