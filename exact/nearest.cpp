// The root nearest a point and its relative distance, when the stored
// enclosures cannot tell: two roots nearer each other than the extended
// midpoints resolve (a double root split by 1e-26 of its size), or a point
// nearer its root than the root's enclosure is wide (2 against a root
// 1.2e-324 below it). The enclosures are narrowed by Newton's interval
// iteration on the squarefree part of the equation, at doubling precision,
// until the nearest root is the only one that can be and its distance is
// known to 60 bits: the double is a dyadic rational, so the error is then
// right to every digit printed.

#include <limits>

#include <acb_poly.h>
#include <arb_poly.h>
#include <arb_fmpz_poly.h>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// Narrows z, an enclosure of one simple root of p, in place: every root of
// p in z lies in m - p(m) / p'(z) for the midpoint m, so z may be
// intersected with it. At kNarrowPrec the polynomial's balls rounded once
// serve (a ball of polynomials holds p); above it p is evaluated exactly.
}  // namespace

void Narrow(acb_t z, const State& state, const fmpz_poly_t dp, slong prec) {
  const fmpz_poly_struct* p = state.Squarefree();
  const bool balls = prec == kNarrowPrec;
  if (balls) state.PolyBalls();
  Acb m, value, slope, step;
  Arb part;
  for (int i = 0; i < 4; ++i) {
    acb_get_mid(m, z);
    if (balls && arb_is_zero(acb_imagref(z))) {
      // A real root: the same in real arithmetic, a quarter of the work.
      arb_zero(acb_imagref(value));
      arb_zero(acb_imagref(slope));
      _arb_poly_evaluate(acb_realref(value), state.real_poly_balls[0],
                         static_cast<slong>(state.real_poly_balls.size()), acb_realref(m), prec);
      _arb_poly_evaluate(acb_realref(slope), state.real_slope_balls[0],
                         static_cast<slong>(state.real_slope_balls.size()), acb_realref(z), prec);
    } else if (balls) {
      _acb_poly_evaluate(value, state.poly_balls[0], static_cast<slong>(state.poly_balls.size()), m, prec);
      _acb_poly_evaluate(slope, state.slope_balls[0], static_cast<slong>(state.slope_balls.size()), z, prec);
    } else {
      arb_fmpz_poly_evaluate_acb(value, p, m, prec);
      arb_fmpz_poly_evaluate_acb(slope, dp, z, prec);
    }
    if (acb_contains_zero(slope)) return;
    acb_div(step, value, slope, prec);
    acb_sub(step, m, step, prec);
    Mag before;
    mag_max(before, arb_radref(acb_realref(z)), arb_radref(acb_imagref(z)));
    if (!arb_intersection(part, acb_realref(z), acb_realref(step), prec)) return;
    arb_swap(acb_realref(z), part);
    if (!arb_intersection(part, acb_imagref(z), acb_imagref(step), prec)) return;
    arb_swap(acb_imagref(z), part);
    Mag after;
    mag_max(after, arb_radref(acb_realref(z)), arb_radref(acb_imagref(z)));
    // Quadratic once it works: a step that does not halve the radius has
    // reached the precision.
    mag_mul_2exp_si(after, after, 1);
    if (mag_cmp(after, before) > 0) return;
    // From enclosures of about 100 bits one step fills the cached balls'
    // precision.
    if (balls) return;
  }
}

// True when the Gaussian dyadic point w is a root of f exactly. A double
// has 53 bits and an exponent within +-1074, so at this precision every
// product and sum of f(w) is exact and a zero is a true zero.
bool IsExactRoot(const fmpz_poly_t f, const acb_t w) {
  const slong bits = 4 * (53 + 2 * 1100) + fmpz_poly_max_bits(f) + 64;
  Acb value;
  arb_fmpz_poly_evaluate_acb(value, f, w, bits < 0 ? -bits : bits);
  return acb_is_zero(value);
}

double ErrorDouble(const arf_t x) {
  if (arf_is_zero(x)) return 0;
  if (!arf_is_finite(x) || arf_cmpabs_2exp_si(x, 1024) >= 0) return HUGE_VAL;
  // Below 2^-1074 the nearest double is 0 or the smallest subnormal; a
  // point that is not the root keeps an error above 0.
  if (arf_cmpabs_2exp_si(x, -1074) < 0) return std::numeric_limits<double>::denorm_min();
  // x in [2^(e-1), 2^e): 53 bits down to 2^-1022, then only the bits above
  // 2^-1074 of the subnormals (e + 1074 of them).
  const slong e = fmpz_get_si(ARF_EXPREF(x));
  const slong bits = e >= -1021 ? 53 : e + 1074;
  Arf rounded;
  arf_set_round(rounded, x, bits, ARF_RND_NEAR);  // ties to even
  if (arf_cmpabs_2exp_si(rounded, 1024) >= 0) return HUGE_VAL;
  // Exactly a double now: at most 53 bits, exponent in range.
  Fmpz m, exponent;
  arf_get_fmpz_2exp(m, exponent, rounded);
  return std::ldexp(static_cast<double>(fmpz_get_si(m)), static_cast<int>(fmpz_get_si(exponent)));
}

bool DecideError(const arb_t error, double& out) {
  if (!arb_is_finite(error)) return false;
  if (mag_is_zero(arb_radref(error))) {
    out = ErrorDouble(arb_midref(error));
    return true;
  }
  // The ends rounded outwards a little past the midpoint's own bits: ends
  // that round to the same double hold between them only points that do.
  const slong prec = static_cast<slong>(arf_bits(arb_midref(error))) + 64;
  Arf low, high;
  arb_get_lbound_arf(low, error, prec);
  arb_get_ubound_arf(high, error, prec);
  if (arf_sgn(low) <= 0) return false;
  const double candidate = ErrorDouble(low);
  if (ErrorDouble(high) != candidate) return false;
  out = candidate;
  return true;
}

namespace {

// The error of a point w from a root z whose real part re and squared
// modulus are rational, as is its imaginary part im or else w is real:
// then the error's square (|z|^2 - 2 re wr - 2 im wi + |w|^2) / |z|^2 is
// rational, and when it is the square of a rational the error itself is,
// maybe a tie between two doubles, which no ball about it decides; here it
// is exact.
bool RationalError(const fmpq_t re, const fmpq_t im, const fmpq_t modulus, const acb_t w, double& out) {
  Fmpq wr, wi, square, t;
  arf_get_fmpq(wr, arb_midref(acb_realref(w)));
  arf_get_fmpq(wi, arb_midref(acb_imagref(w)));
  fmpq_mul(square, wr, wr);
  fmpq_addmul(square, wi, wi);
  fmpq_add(square, square, modulus);
  fmpq_mul(t, re, wr);
  if (!fmpq_is_zero(wi)) fmpq_addmul(t, im, wi);
  fmpq_mul_2exp(t, t, 1);
  fmpq_sub(square, square, t);
  if (!fmpq_is_zero(modulus)) fmpq_div(square, square, modulus);
  if (!fmpz_is_square(fmpq_numref(square)) || !fmpz_is_square(fmpq_denref(square))) return false;
  Fmpq error;
  fmpz_sqrt(fmpq_numref(error), fmpq_numref(square));
  fmpz_sqrt(fmpq_denref(error), fmpq_denref(square));
  // A dyadic error (the only kind that can be a tie) is exact at the
  // precision of its numerator; any other is no tie and rounds from a
  // narrow ball.
  Arb ball;
  arb_set_fmpq(ball, error, static_cast<slong>(fmpz_bits(fmpq_numref(error))) + 128);
  return DecideError(ball, out);
}

bool RationalError(const RootParts& root, const acb_t w, double& out) {
  Fmpq modulus;
  fmpq_mul(modulus, root.re.value, root.re.value);
  fmpq_addmul(modulus, root.im.value, root.im.value);
  return RationalError(root.re.value, root.im.value, modulus, w, out);
}

// The same for a root given by a ball, when it is a root of a linear or
// quadratic factor of p over the rationals: a rational root, or a pair
// with rational real part and modulus (and imaginary part when the
// discriminant is a square).
bool FactorError(const fmpz_poly_t p, const acb_t z, const acb_t w, double& out) {
  Factors factors;
  fmpz_poly_factor(factors.v, p);
  for (slong k = 0; k < factors->num; ++k) {
    const fmpz_poly_struct* f = factors->p + k;
    const slong degree = fmpz_poly_degree(f);
    if (degree < 1 || degree > 2) continue;
    Fmpq re, im, modulus;
    const fmpz* a = f->coeffs;
    if (degree == 1) {
      // a0 + a1 x: the root -a0 / a1, real.
      fmpq_set_fmpz_frac(re, a + 0, a + 1);
      fmpq_neg(re, re);
      if (!arb_contains_zero(acb_imagref(z))) continue;
      Arb ball;
      arb_set_fmpq(ball, re, 2 * kMaxNearPrec);
      if (!arb_overlaps(ball, acb_realref(z))) continue;
      fmpq_mul(modulus, re, re);
      return RationalError(re, im, modulus, w, out);
    }
    // a0 + a1 x + a2 x^2 with real roots is left to the balls: its roots
    // are irrational (a rational one would be a linear factor).
    Fmpz disc, t;
    fmpz_mul(disc, a + 1, a + 1);
    fmpz_mul(t, a + 0, a + 2);
    fmpz_submul_ui(disc, t, 4);
    if (fmpz_sgn(disc) >= 0) continue;
    fmpz_mul_ui(t, a + 2, 2);
    fmpq_set_fmpz_frac(re, a + 1, t);
    fmpq_neg(re, re);
    fmpq_set_fmpz_frac(modulus, a + 0, a + 2);
    // z is this pair's root when both its real part and its modulus agree.
    Arb ball, size, square;
    arb_set_fmpq(ball, re, 2 * kMaxNearPrec);
    arb_set_fmpq(size, modulus, 2 * kMaxNearPrec);
    acb_abs(square, z, 2 * kMaxNearPrec);
    arb_sqr(square, square, 2 * kMaxNearPrec);
    if (!arb_overlaps(ball, acb_realref(z)) || !arb_overlaps(size, square)) continue;
    // im^2 = -disc / (4 a2^2): rational im when -disc is a square.
    fmpz_neg(disc, disc);
    if (fmpz_is_square(disc)) {
      fmpz_sqrt(disc, disc);
      fmpz_mul_ui(t, a + 2, 2);
      fmpq_set_fmpz_frac(im, disc, t);
      if (arf_sgn(arb_midref(acb_imagref(z))) < 0) fmpq_neg(im, im);
    } else if (!arb_is_zero(acb_imagref(w))) {
      continue;
    }
    return RationalError(re, im, modulus, w, out);
  }
  return false;
}

}  // namespace

namespace {

// Whether roots i and c are a conjugate pair and w lies on the real axis:
// then they are exactly equally near it.
bool Mirror(const State& state, const std::vector<Acb>& z, const acb_t w, std::size_t i, std::size_t c) {
  const arb_struct* a = state.roots[i].im.ball;
  const arb_struct* b = state.roots[c].im.ball;
  return arb_is_zero(acb_imagref(w)) && arb_overlaps(acb_realref(z[i]), acb_realref(z[c])) &&
         arf_sgn(arb_midref(a)) == -arf_sgn(arb_midref(b)) && arf_sgn(arb_midref(a)) != 0;
}

}  // namespace

Nearest PreciseNearest(const State& state, const acb_t w) {
  const std::size_t n = state.roots.size();
  const fmpz_poly_struct* p = state.Squarefree();
  Poly dp;  // above kNarrowPrec only
  bool have_dp = false;
  std::vector<Acb> z(n);
  for (std::size_t i = 0; i < n; ++i) {
    arb_set(acb_realref(z[i]), state.roots[i].re.ball);
    arb_set(acb_imagref(z[i]), state.roots[i].im.ball);
  }
  Nearest nearest;
  Arb error;
  std::vector<Arb> distance(n);
  Acb t;
  Arb modulus;
  // Only the roots that may be the nearest are narrowed: those whose
  // distance may be below every other's; mostly one.
  std::vector<char> active(n, 1);
  bool alone = false;
  std::size_t c = 0;
  for (slong prec = 128; prec <= kMaxNearPrec; prec *= 2) {
    if (prec > kNarrowPrec && !have_dp) {
      fmpz_poly_derivative(dp, p);
      have_dp = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (!active[i]) continue;
      const RootParts& root = state.roots[i];
      if (root.re.is_exact && root.im.is_exact) {
        arb_set_fmpq(acb_realref(z[i]), root.re.value, prec);
        arb_set_fmpq(acb_imagref(z[i]), root.im.value, prec);
      } else if (prec > 128) {
        Narrow(z[i], state, dp, prec);
      }
      acb_sub(t, z[i], w, prec);
      acb_abs(distance[i], t, prec);
    }
    Arb bound;
    arb_set(bound, distance[0]);
    for (std::size_t i = 1; i < n; ++i) arb_min(bound, bound, distance[i], prec);
    for (std::size_t i = 0; i < n; ++i) active[i] = active[i] && !arb_gt(distance[i], bound);
    c = 0;
    for (std::size_t i = 1; i < n; ++i) {
      if (CompareMid(distance[i], distance[c]) < 0) c = i;
    }
    // Another root that may be as near: unless it is c's mirror image
    // seen from a point on the real axis (equally near: the first of the
    // two, the upper root, is taken).
    alone = true;
    for (std::size_t i = 0; i < n; ++i) {
      if (i == c || !arb_overlaps(distance[i], distance[c])) continue;
      if (Mirror(state, z, w, i, c)) {
        c = std::min(c, i);
      } else {
        alone = false;
      }
    }
    arb_set(error, distance[c]);
    acb_abs(modulus, z[c], prec);
    if (!arb_contains_zero(modulus)) arb_div(error, error, modulus, prec);
    if (arb_contains_zero(error) && IsExactRoot(state.equation, w)) {
      nearest.index = static_cast<std::ptrdiff_t>(c);
      nearest.error = 0;
      return nearest;
    }
    if (alone && DecideError(error, nearest.error)) {
      nearest.index = static_cast<std::ptrdiff_t>(c);
      return nearest;
    }
  }
  // Roots still as near as each other at the last precision are taken to
  // be equally near (x^4 - 4 from 0, 1 +- sqrt 2 from 1): the first of
  // them in display order, whichever path made the enclosures.
  if (!alone) {
    for (std::size_t i = 0; i < c; ++i) {
      if (!arb_overlaps(distance[i], distance[c])) continue;
      c = i;
      arb_set(error, distance[c]);
      acb_abs(modulus, z[c], kMaxNearPrec);
      if (!arb_contains_zero(modulus)) arb_div(error, error, modulus, kMaxNearPrec);
      break;
    }
  }
  nearest.index = static_cast<std::ptrdiff_t>(c);
  const RootParts& root = state.roots[c];
  if (DecideError(error, nearest.error)) return nearest;
  if (root.re.is_exact && root.im.is_exact) {
    if (RationalError(root, w, nearest.error)) return nearest;
  } else if (FactorError(state.Squarefree(), z[c], w, nearest.error)) {
    // A root the enclosures leave as a ball may still be rational, or a
    // pair of a quadratic factor (a result of the fast path knows no exact
    // parts).
    return nearest;
  }
  // An irrational error so near a rounding boundary that 8192 bits do not
  // tell: the midpoint's rounding.
  nearest.error = ErrorDouble(arb_midref(error));
  return nearest;
}

}  // namespace detail
}  // namespace exact
