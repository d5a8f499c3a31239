#include "refine.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace exact {
namespace forms {

void SquarefreePart(const Source& source, ZPoly& out) {
  ZPoly derivative, common;
  fmpz_poly_derivative(derivative.v, source.equation.v);
  fmpz_poly_gcd(common.v, source.equation.v, derivative.v);
  fmpz_poly_div(out.v, source.equation.v, common.v);
}

bool RefineOnce(Source& source, const fmpz_poly_t squarefree, slong prec) {
  const slong n = fmpz_poly_degree(squarefree);
  if (n < 1 || static_cast<std::size_t>(n) != source.roots.size()) return false;
  AcbPoly g;
  acb_poly_set_fmpz_poly(g.v, squarefree, prec);
  acb_ptr found = _acb_vec_init(n);
  acb_ptr initial = _acb_vec_init(n);
  for (slong j = 0; j < n; ++j) acb_get_mid(initial + j, source.roots[j].disk.v);
  // Good starting points: each Durand-Kerner step doubles the correct
  // bits, so a few steps reach the working precision.
  const slong isolated = acb_poly_find_roots(found, g.v, initial, 2 * n + 8, prec);
  bool ok = isolated == n;
  std::vector<slong> match(static_cast<std::size_t>(n), -1);
  for (slong k = 0; ok && k < n; ++k) {
    slong hit = -1;
    for (slong j = 0; j < n; ++j) {
      if (!acb_overlaps(found + k, source.roots[j].disk.v)) continue;
      if (hit >= 0) ok = false;  // meets two disks: its root is not known
      hit = j;
    }
    if (hit < 0 || match[static_cast<std::size_t>(hit)] >= 0) ok = false;
    if (ok) match[static_cast<std::size_t>(hit)] = k;
  }
  if (ok) {
    for (slong j = 0; j < n; ++j) {
      acb_set(source.roots[j].disk.v, found + match[static_cast<std::size_t>(j)]);
    }
  }
  _acb_vec_clear(found, n);
  _acb_vec_clear(initial, n);
  return ok;
}

namespace {

// g(c + u*s) = A(s) + i B(s) for the linear L = c + u*s given as its real
// and imaginary parts, by Horner's rule over pairs of rational polynomials.
void Substitute(const fmpz_poly_t g, const fmpq_poly_t lr, const fmpq_poly_t li, fmpq_poly_t a,
                fmpq_poly_t b) {
  QPoly ra, ib, t1, t2;
  for (slong k = fmpz_poly_degree(g); k >= 0; --k) {
    // (a + i b)(lr + i li) = (a lr - b li) + i (a li + b lr)
    fmpq_poly_mul(t1.v, ra.v, lr);
    fmpq_poly_mul(t2.v, ib.v, li);
    fmpq_poly_sub(t1.v, t1.v, t2.v);
    fmpq_poly_mul(t2.v, ra.v, li);
    fmpq_poly_mul(ib.v, ib.v, lr);
    fmpq_poly_add(ib.v, ib.v, t2.v);
    fmpq_poly_swap(ra.v, t1.v);
    QPoly c;
    fmpq_poly_set_coeff_fmpz(c.v, 0, g->coeffs + k);
    fmpq_poly_add(ra.v, ra.v, c.v);
  }
  fmpq_poly_set(a, ra.v);
  fmpq_poly_set(b, ib.v);
}

int SignAt(const fmpz_poly_t h, const arf_t x, slong prec) {
  Arb point, value;
  arb_set_arf(point.v, x);
  arb_fmpz_poly_evaluate_arb(value.v, h, point.v, prec);
  if (arb_is_positive(value.v)) return 1;
  if (arb_is_negative(value.v)) return -1;
  return 0;
}

}  // namespace

bool PartIsExactly(const Source& source, const fmpz_poly_t squarefree, std::size_t i, bool imag,
                   const fmpq_t t) {
  if (i >= source.roots.size()) return false;
  const arb_struct* own = imag ? acb_imagref(source.roots[i].disk.v)
                               : acb_realref(source.roots[i].disk.v);
  if (!arb_contains_fmpq(own, t)) return false;
  QPoly lr, li, a, b, h;
  QPoly& fixed = imag ? li : lr;
  QPoly& moving = imag ? lr : li;
  fmpq_poly_set_fmpq(fixed.v, t);
  fmpq_poly_set_coeff_si(moving.v, 1, 1);
  Substitute(squarefree, lr.v, li.v, a.v, b.v);
  fmpq_poly_gcd(h.v, a.v, b.v);
  if (fmpq_poly_degree(h.v) < 1) return false;
  // A real root y of h in the other part's ball: a sign change of the
  // squarefree integer h at its ends (the ball is closed, so an end that
  // is itself a root counts too).
  ZPoly hz, hd, common, hs;
  fmpq_poly_get_numerator(hz.v, h.v);
  fmpz_poly_derivative(hd.v, hz.v);
  fmpz_poly_gcd(common.v, hz.v, hd.v);
  fmpz_poly_div(hs.v, hz.v, common.v);
  const arb_struct* other = imag ? acb_realref(source.roots[i].disk.v)
                                 : acb_imagref(source.roots[i].disk.v);
  arf_t lo, hi;
  arf_init(lo);
  arf_init(hi);
  arb_get_lbound_arf(lo, other, ARF_PREC_EXACT);
  arb_get_ubound_arf(hi, other, ARF_PREC_EXACT);
  // Exact at this precision (dyadic ends, integer coefficients), so a 0
  // is a root at the end itself.
  const slong ends = std::max(arf_bits(lo), arf_bits(hi));
  const slong prec = 4 * (ends + 8) + std::abs(fmpz_poly_max_bits(hs.v)) + 64;
  const int sl = SignAt(hs.v, lo, prec);
  const int sh = SignAt(hs.v, hi, prec);
  arf_clear(lo);
  arf_clear(hi);
  return sl == 0 || sh == 0 || sl != sh;
}

}  // namespace forms
}  // namespace exact
