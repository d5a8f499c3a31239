// The centre of a real cluster of m roots to many bits: the one root of
// f^(m-1) in the cluster, by Newton's iteration from the seeds' mean. The
// extended seeds give the centre to 64 bits only, so a shift there leaves
// the cluster 2^-64 of its distance from the origin away from it, and a
// cluster of roots 2^-800 apart (the small pair of x^4 - 2e240 x^2 +
// 4e120 x - 2) would need a dozen such shifts; from a centre good to p
// bits each shift gains p.

#include <arb_fmpz_poly.h>

#include "internal.h"

namespace exact {
namespace detail {

void RefineCentre(const fmpz_poly_struct* f, int members, slong prec, Meter& meter, fmpz_t s,
                  fmpz_t t) {
  if (members < 2 || fmpz_is_zero(s)) return;
  Poly h, dh;
  fmpz_poly_set(h, f);
  for (int i = 1; i < members; ++i) fmpz_poly_derivative(h, h);
  fmpz_poly_derivative(dh, h);
  if (fmpz_poly_degree(h) < 1) return;
  const slong d = fmpz_poly_degree(f);
  Arb x, start, value, slope, step;
  arb_set_fmpz(x, s);
  arb_div_fmpz(x, x, t, prec);
  arb_get_mid_arb(x, x);
  arb_set(start, x);
  // Quadratic convergence from 64 good bits: a few steps reach prec; the
  // bound only stops a start that is not in the basin.
  for (int i = 0; i < 12; ++i) {
    if (!meter.Spend(d, prec)) return;
    arb_fmpz_poly_evaluate_arb(value, h, x, prec);
    arb_fmpz_poly_evaluate_arb(slope, dh, x, prec);
    arb_get_mid_arb(value, value);
    arb_get_mid_arb(slope, slope);
    if (arb_is_zero(slope)) return;
    arb_div(step, value, slope, prec);
    arb_get_mid_arb(step, step);
    arb_sub(x, x, step, prec);
    arb_get_mid_arb(x, x);
    if (!arb_is_finite(x)) return;
    if (arb_is_zero(step) ||
        arf_cmpabs_2exp_si(arb_midref(step), arf_abs_bound_lt_2exp_si(arb_midref(x)) - prec + 4) <= 0) {
      break;
    }
  }
  // Kept only near where it started (a Newton step that left the
  // cluster found some other root of h).
  Arb distance;
  arb_sub(distance, x, start, prec);
  if (!(arf_cmpabs_2exp_si(arb_midref(distance), arf_abs_bound_lt_2exp_si(arb_midref(start)) - 12) < 0)) {
    return;
  }
  // s / t = x exactly: x = m 2^e, t a power of two.
  Fmpz e;
  arf_get_fmpz_2exp(s, e, arb_midref(x));
  fmpz_one(t);
  if (fmpz_sgn(e) >= 0) {
    fmpz_mul_2exp(s, s, fmpz_get_ui(e));
  } else {
    fmpz_neg(e, e);
    fmpz_mul_2exp(t, t, fmpz_get_ui(e));
  }
}

}  // namespace detail
}  // namespace exact
