// Two clusters of two roots at once, as in x^2 (x + 1)^2 + 1e-300: shifting
// to one of them, as a single cluster is dealt with, turns the other into a
// cluster of its own as seen from there. Each cluster instead gets seeds of
// its own, found where it lies: the centre c (the root of f' between its
// two roots) by Newton's iteration, then the two roots of the local
// quadratic f(c) + f'(c) y + f''(c) y^2 / 2. Its neglected terms are smaller
// by the cluster's width against its distance from the other cluster, so
// the seeds c + y are good to many more bits than the width itself, and a
// validation at the precision that resolves both clusters needs few or no
// Durand-Kerner steps.

#include <algorithm>
#include <cmath>
#include <complex>

#include <arb_fmpz_poly.h>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// A pair whose spread is this far below the distance between the two
// pairs is a cluster as seen from the other one.
constexpr long double kTight = 0x1p-10L;

// The local seeds must be this many bits of the centre's own accuracy
// away from it, and their balls this accurate.
constexpr slong kMargin = 24;
constexpr slong kSeedAccuracy = 32;

// Two seeds within 2^-24 of their size: two roots closer than the 64
// bits of the seeds resolve come out at most about that far apart (often
// 2^-32), while a wider pair is resolved to several bits of its width and
// costs a shift or a precision step at most.
bool Unsplit(std::complex<long double> a, std::complex<long double> b) {
  return std::abs(a - b) <= 0x1p-24L * std::max(std::abs(a), std::abs(b));
}

}  // namespace

bool Isolator::ClusterPairs(slong pairs[2][2]) const {
  if (d_ != 4) return false;
  std::complex<long double> z[4];
  for (slong j = 0; j < 4; ++j) {
    z[j] = Seed(j);
    if (!std::isfinite(z[j].real()) || !std::isfinite(z[j].imag())) return false;
  }
  static const slong kSplits[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
  for (const auto& split : kSplits) {
    const std::complex<long double> a = z[split[0]], b = z[split[1]];
    const std::complex<long double> c = z[split[2]], e = z[split[3]];
    const long double apart = std::abs((a + b) - (c + e)) / 2;
    if (!(apart > 0) || !std::isfinite(apart)) continue;
    if (!(std::abs(a - b) <= kTight * apart && std::abs(c - e) <= kTight * apart)) continue;
    // Two pairs the extended seeds resolve need no help: only a pair they
    // may not have split asks for it.
    if (!Unsplit(a, b) && !Unsplit(c, e)) continue;
    pairs[0][0] = split[0];
    pairs[0][1] = split[1];
    pairs[1][0] = split[2];
    pairs[1][1] = split[3];
    return true;
  }
  return false;
}

bool Isolator::SeedClusterPairs(const slong pairs[2][2]) {
  Poly d1, d2;
  fmpz_poly_derivative(d1, f_);
  fmpz_poly_derivative(d2, d1);
  const slong ceiling = context_.budget.max_precision / 2 - 64;
  Acb seeds[4];
  slong start = 128;
  for (int p = 0; p < 2; ++p) {
    const std::complex<long double> a = Seed(pairs[p][0]), b = Seed(pairs[p][1]);
    std::complex<long double> mean = (a + b) / 2.0L;
    // A cluster that close to the axis is its own mirror image: its
    // centre is real, and kept so.
    if (std::fabs(mean.imag()) <= kTight * std::fabs(mean.real())) mean.imag(0);
    Acb c, value, slope, step, g0, g1, g2, disc, q, y1, y2;
    SetLongDouble(acb_realref(c), mean.real());
    SetLongDouble(acb_imagref(c), mean.imag());
    bool found = false;
    for (slong prec = 128; prec <= ceiling && !found; prec *= 2) {
      // The centre to about prec bits: Newton's iteration on f', from the
      // last precision's centre (quadratic, so a few steps), until a step
      // is below 2^-prec of it or no longer shrinks fourfold (the rounding
      // of f' at c then moves it as much as the iteration).
      Mag last;
      mag_inf(last);
      for (int i = 0; i < 12; ++i) {
        if (!context_.meter.Spend(d_, prec)) return false;
        arb_fmpz_poly_evaluate_acb(value, d1, c, prec);
        arb_fmpz_poly_evaluate_acb(slope, d2, c, prec);
        acb_get_mid(value, value);
        acb_get_mid(slope, slope);
        if (acb_is_zero(slope)) break;
        acb_div(step, value, slope, prec);
        acb_get_mid(step, step);
        acb_sub(c, c, step, prec);
        acb_get_mid(c, c);
        if (!acb_is_finite(c)) return false;
        Mag s, m;
        acb_get_mag(s, step);
        acb_get_mag(m, c);
        mag_mul_2exp_si(m, m, 4 - prec);
        if (mag_cmp(s, m) <= 0) break;
        mag_mul_2exp_si(m, s, 2);
        if (mag_cmp(m, last) > 0) break;
        mag_set(last, s);
      }
      // The local quadratic g0 + g1 y + g2 y^2 in balls: g0 = f(c) is about
      // g2 w^2 for a cluster of width w, cancelled out of terms of the size
      // of the coefficients, so that a narrow cluster needs about twice
      // the bits its centre does.
      bool accurate = false;
      for (const slong wide : {prec + 64, 2 * prec + 64}) {
        if (!context_.meter.Spend(d_, wide)) return false;
        arb_fmpz_poly_evaluate_acb(g0, f_, c, wide);
        arb_fmpz_poly_evaluate_acb(g1, d1, c, wide);
        arb_fmpz_poly_evaluate_acb(g2, d2, c, wide);
        acb_mul_2exp_si(g2, g2, -1);
        if (acb_contains_zero(g2)) continue;
        // y = q / g2 and g0 / q, q = -(g1 + s) / 2 with s = +-sqrt(g1^2 -
        // 4 g0 g2) signed as g1, so that no root cancels.
        acb_mul(disc, g1, g1, wide);
        acb_mul(q, g0, g2, wide);
        acb_submul_ui(disc, q, 4, wide);
        acb_sqrt(disc, disc, wide);
        Acb dot;
        acb_conj(dot, g1);
        acb_mul(dot, dot, disc, wide);
        if (arf_sgn(arb_midref(acb_realref(dot))) < 0) acb_neg(disc, disc);
        acb_add(q, g1, disc, wide);
        acb_mul_2exp_si(q, q, -1);
        acb_neg(q, q);
        if (acb_contains_zero(q)) continue;
        acb_div(y1, q, g2, wide);
        acb_div(y2, g0, q, wide);
        // Each seed well beyond the centre's own error, about 2^-prec |c|;
        // a cluster narrower than that needs a better centre first, not
        // more bits here.
        Mag centre, near, upper;
        acb_get_mag(centre, c);
        mag_mul_2exp_si(centre, centre, kMargin - prec);
        acb_get_mag(upper, y1);
        acb_get_mag(near, y2);
        mag_min(upper, upper, near);
        if (mag_cmp(upper, centre) <= 0) break;
        acb_get_mag_lower(near, y1);
        acb_get_mag_lower(upper, y2);
        mag_min(near, near, upper);
        if (mag_cmp(near, centre) > 0 && acb_rel_accuracy_bits(y1) >= kSeedAccuracy &&
            acb_rel_accuracy_bits(y2) >= kSeedAccuracy) {
          accurate = true;
          break;
        }
      }
      if (!accurate) continue;
      // The validation resolves the cluster once the rounding of f at the
      // seeds, 2^-p of the terms, lies below f' there (about g2 w) times
      // 2^-64 w: p = 2 log2(size / w) and a margin, the size being the
      // centre's or, for a cluster about 0, the distance of the pairs.
      const std::complex<long double> other =
          (Seed(pairs[1 - p][0]) + Seed(pairs[1 - p][1])) / 2.0L;
      int size_exp = 0;
      std::frexp(std::max(std::abs(mean), std::abs(other - mean)), &size_exp);
      Mag width, t;
      acb_get_mag_lower(width, y1);
      acb_get_mag_lower(t, y2);
      mag_min(width, width, t);
      if (mag_is_zero(width)) return false;
      const slong bits = 2 * (size_exp - fmpz_get_si(MAG_EXPREF(width))) + 96;
      const slong need = std::max<slong>(128, std::min<slong>(bits, ceiling));
      acb_add(seeds[pairs[p][0]], c, y1, need + 64);
      acb_add(seeds[pairs[p][1]], c, y2, need + 64);
      start = std::max(start, need);
      found = true;
    }
    if (!found) return false;
  }
  // Into the isolator's variable, f(2^k y), as exact midpoints.
  for (slong j = 0; j < 4; ++j) {
    acb_get_mid(roots_.v + j, seeds[j]);
    acb_mul_2exp_si(roots_.v + j, roots_.v + j, -k_);
  }
  start_prec_ = (start + 63) / 64 * 64;
  return true;
}

}  // namespace detail
}  // namespace exact
