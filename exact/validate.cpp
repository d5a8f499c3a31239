// The proof: a disk about each approximate root that holds a root, with
// the rounding of every evaluation bounded; which half plane each root is
// in; whether its parts round to one 17-digit decimal.

#include <algorithm>

#include <acb_poly.h>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

bool BoxesApart(acb_srcptr a, acb_srcptr b) {
  return Apart(acb_realref(a), acb_realref(b)) || Apart(acb_imagref(a), acb_imagref(b));
}

// p(z) for a polynomial with real ball coefficients (imaginary parts
// exactly 0) at an exact point z, by Horner's rule on the midpoints with
// rounding towards zero: re + i im, and err bounds its distance from the
// value of every polynomial in the balls. Each of the 2(len - 1) steps
// rounds a component once, a relative error of at most 2^(1.5 - prec) in
// modulus, so the rounding error is below 2(len - 1) 2^(1.5 - prec) B,
// B = sum |a_i| |z|^i; 2^(8 - prec) B covers it for len <= 5 with room to
// spare. The coefficients' radii add sum rad_i |z|^i.
void EvaluateMid(acb_srcptr poly, slong len, acb_srcptr z, slong prec, arf_t re, arf_t im,
                 mag_t err) {
  Mag az, b, r, t;
  Arf x, y;
  acb_get_mag(az, z);
  arf_set(re, arb_midref(acb_realref(poly + len - 1)));
  arf_zero(im);
  arb_get_mag(b, acb_realref(poly + len - 1));
  mag_set(r, arb_radref(acb_realref(poly + len - 1)));
  // A real point (the seed of a real root) needs real products only.
  const bool real = arf_is_zero(arb_midref(acb_imagref(z)));
  for (slong i = len - 2; i >= 0; --i) {
    if (real) {
      arf_mul(x, re, arb_midref(acb_realref(z)), prec, ARF_RND_DOWN);
      arf_add(re, x, arb_midref(acb_realref(poly + i)), prec, ARF_RND_DOWN);
    } else {
      arf_complex_mul(x, y, re, im, arb_midref(acb_realref(z)), arb_midref(acb_imagref(z)), prec,
                      ARF_RND_DOWN);
      arf_add(re, x, arb_midref(acb_realref(poly + i)), prec, ARF_RND_DOWN);
      arf_swap(im, y);
    }
    mag_mul(b, b, az);
    arb_get_mag(t, acb_realref(poly + i));
    mag_add(b, b, t);
    mag_mul(r, r, az);
    mag_add(r, r, arb_radref(acb_realref(poly + i)));
  }
  mag_mul_2exp_si(b, b, 8 - prec);
  mag_add(err, r, b);
}

// Root i's box made symmetric about the real axis (about_real_axis) or the
// imaginary one: the part that holds 0 widened to [-|part|, |part|]. True
// when that box meets no other root's disk, so that it holds root i alone
// and, being its own mirror image, root i lies on that axis.
bool AloneWhenMirrored(acb_srcptr roots, slong d, slong i, bool about_real_axis) {
  Acb wide;
  acb_set(wide, roots + i);
  arb_ptr part = about_real_axis ? acb_imagref(wide) : acb_realref(wide);
  Mag m;
  arb_get_mag(m, part);
  arb_zero(part);
  mag_set(arb_radref(part), m);
  bool alone = true;
  for (slong j = 0; j < d && alone; ++j) {
    if (j != i && !BoxesApart(wide, roots + j)) alone = false;
  }
  return alone;
}

}  // namespace

// A disk about each midpoint in work_ that holds a root (of radius
// d |f| / |f'| there), as a box; the number of them when they are all
// pairwise apart (then each holds exactly one root), else 0.
slong Isolator::Validate(slong prec) {
  _acb_poly_derivative(deriv_.v, poly_.v, d_ + 1, prec);
  // d |f(z)| / |f'(z)| >= the distance from z to the nearest root, as
  // 1 / |f'/f| = 1 / |sum 1 / (z - r_j)|.
  Acb value, slope, step;
  Mag upper, lower, radius, t, bend;
  bool finite = true;
  for (slong i = 0; i < d_ && finite; ++i) {
    acb_ptr z = work_.v + i;
    EvaluateMid(poly_.v, d_ + 1, z, prec, arb_midref(acb_realref(value)),
                arb_midref(acb_imagref(value)), t);
    mag_set(arb_radref(acb_realref(value)), t);
    mag_set(arb_radref(acb_imagref(value)), t);
    EvaluateMid(deriv_.v, d_, z, prec, arb_midref(acb_realref(slope)),
                arb_midref(acb_imagref(slope)), t);
    mag_set(arb_radref(acb_realref(slope)), t);
    mag_set(arb_radref(acb_imagref(slope)), t);
    acb_get_mag(upper, value);
    acb_get_mag_lower(lower, slope);
    if (mag_is_zero(lower) || !mag_is_finite(upper)) {
      finite = false;
      break;
    }
    mag_div(radius, upper, lower);
    mag_mul_ui(radius, radius, static_cast<ulong>(d_));
    // One Newton step within the disk, z' = z - f(z) / f'(z): with the
    // root a in the disk, 0 = f(a) = f(z) + f'(z) (a - z) + R,
    // |R| <= M2 |a - z|^2 / 2 for M2 >= |f''| on the disk, so
    // |a - z'| <= M2 r^2 / (2 |f'(z)|), and the ball of the quotient
    // holds the rounding. This takes the 64 bits of the seeds to about
    // twice that, at the cost of one division.
    //
    // The quotient q of the midpoints F / D, as F conj(D) / |D|^2 with
    // five roundings of at most 2^(1 - prec) each, is within
    // 2^(5 - prec) |q| of the exact one; the true f / f' differs from
    // F / D by at most (|f - F| + |F / D| |f' - D|) / |f'|, each
    // distance at most twice (re and im) the evaluation bound.
    {
      Arf qr, qi, den, u;
      const arf_struct* fr = arb_midref(acb_realref(value));
      const arf_struct* fi = arb_midref(acb_imagref(value));
      const arf_struct* dr = arb_midref(acb_realref(slope));
      const arf_struct* di = arb_midref(acb_imagref(slope));
      arf_neg(u, di);
      arf_complex_mul(qr, qi, fr, fi, dr, u, prec, ARF_RND_DOWN);
      arf_mul(den, dr, dr, prec, ARF_RND_DOWN);
      arf_mul(u, di, di, prec, ARF_RND_DOWN);
      arf_add(den, den, u, prec, ARF_RND_DOWN);
      bool ok = !arf_is_zero(den);
      if (ok) {
        arf_div(qr, qr, den, prec, ARF_RND_DOWN);
        arf_div(qi, qi, den, prec, ARF_RND_DOWN);
        // z' = z - q, each part rounded once more: 2^(2 - prec) |z'|.
        arf_sub(arb_midref(acb_realref(step)), arb_midref(acb_realref(z)), qr, prec, ARF_RND_DOWN);
        arf_sub(arb_midref(acb_imagref(step)), arb_midref(acb_imagref(z)), qi, prec, ARF_RND_DOWN);
        Mag q, e, w;
        arf_get_mag(q, qr);
        arf_get_mag(w, qi);
        mag_add(q, q, w);  // |q| <= |qr| + |qi|
        mag_mul_2exp_si(e, q, 5 - prec);
        // (2 ef + 4 |q| ed) / lower, with |F / D| <= 2 |q|.
        mag_mul(w, q, arb_radref(acb_realref(slope)));
        mag_mul_2exp_si(w, w, 2);
        Mag ef;
        mag_mul_2exp_si(ef, arb_radref(acb_realref(value)), 1);
        mag_add(w, w, ef);
        mag_div(w, w, lower);
        mag_add(e, e, w);
        acb_get_mag(w, step);
        mag_mul_2exp_si(w, w, 2 - prec);
        mag_add(e, e, w);
        mag_set(arb_radref(acb_realref(step)), e);
        mag_zero(arb_radref(acb_imagref(step)));
      }
      if (!ok) acb_indeterminate(step);
    }
    acb_get_mag(t, z);
    mag_add(t, t, radius);  // |z| + r bounds every point of the disk
    mag_zero(bend);
    for (slong j = d_; j >= 2; --j) {
      Mag c;
      arb_get_mag(c, acb_realref(poly_.v + j));
      mag_mul_ui(c, c, static_cast<ulong>(j * (j - 1)));
      mag_mul(bend, bend, t);
      mag_add(bend, bend, c);
    }
    mag_mul(bend, bend, radius);
    mag_mul(bend, bend, radius);
    mag_div(bend, bend, lower);
    mag_mul_2exp_si(bend, bend, -1);
    Mag r_re, r_im;
    mag_add(r_re, arb_radref(acb_realref(step)), bend);
    mag_add(r_im, arb_radref(acb_imagref(step)), bend);
    // |a - z'| <= the Newton bound, the quotient's and the subtraction's
    // error (held in the real radius of step): a box of that half side.
    mag_add(t, r_re, r_im);
    if (mag_cmp(t, radius) < 0 && acb_is_finite(step)) {
      acb_get_mid(z, step);
      mag_set(arb_radref(acb_realref(z)), t);
      mag_set(arb_radref(acb_imagref(z)), t);
    } else {
      mag_set(arb_radref(acb_realref(z)), radius);
      mag_set(arb_radref(acb_imagref(z)), radius);
    }
  }
  if (!finite) {
    // The disks not reached hold nothing proved: unbounded, so that what
    // an unproved root shows stays true.
    for (slong j = 0; j < d_; ++j) {
      acb_ptr z = work_.v + j;
      if (mag_is_zero(arb_radref(acb_realref(z))) && mag_is_zero(arb_radref(acb_imagref(z)))) {
        mag_inf(arb_radref(acb_realref(z)));
        mag_inf(arb_radref(acb_imagref(z)));
      }
    }
    return 0;
  }
  for (slong i = 0; i < d_; ++i) {
    for (slong j = i + 1; j < d_; ++j) {
      if (!BoxesApart(work_.v + i, work_.v + j)) return 0;
    }
  }
  return d_;
}

// The coefficients of f(2^k y), rounded to prec (a ball that holds the
// exact ones, so what is proved holds for f itself).
void Isolator::SetPoly(slong prec) {
  for (slong i = 0; i <= d_; ++i) {
    arb_set_round_fmpz(acb_realref(poly_.v + i), f_->coeffs + i, prec);
    arb_mul_2exp_si(acb_realref(poly_.v + i), acb_realref(poly_.v + i), k_ * i);
    arb_zero(acb_imagref(poly_.v + i));
  }
}

// Real, upper or lower half plane for each validated disk. A disk that
// meets the real axis is widened to the box symmetric about it; if that
// box still meets no other disk it holds exactly one root, which its
// mirror image must also be: the root is real.
bool Isolator::Classify(bool loose) {
  kinds_.assign(static_cast<std::size_t>(d_), Kind::kReal);
  re_zero_.assign(static_cast<std::size_t>(d_), 0);
  int upper = 0, lower = 0, real = 0;
  bool all = true;
  for (slong i = 0; i < d_; ++i) {
    acb_srcptr z = work_.v + i;
    if (!arb_contains_zero(acb_imagref(z))) {
      const bool above = arf_sgn(arb_midref(acb_imagref(z))) > 0;
      kinds_[i] = above ? Kind::kUpper : Kind::kLower;
      (above ? upper : lower)++;
      // The same argument about the imaginary axis, where f(-x) = +-f(x)
      // maps roots to roots.
      if (symmetric_ && arb_contains_zero(acb_realref(z))) {
        re_zero_[i] = AloneWhenMirrored(work_.v, d_, i, false);
      }
      continue;
    }
    const bool alone = AloneWhenMirrored(work_.v, d_, i, true);
    if (alone || loose) {
      kinds_[i] = Kind::kReal;
      ++real;
      if (!alone) all = false;
    } else {
      kinds_[i] = Kind::kUndecided;
      all = false;
    }
  }
  if (loose) return all;
  return all && upper == lower && real + upper + lower == d_;
}

// A part that does not round yet: the precision its ball asks for. Its
// radius shrinks by about as many bits as the precision grows, so the
// bits it lacks against its midpoint (kept even while the ball still holds
// 0: the real part of a pair whose real part is 2^-1000 of its modulus
// comes out of the steps with its leading bits right) plus the 57 bits of
// 17 digits and a margin for a value near a rounding boundary give the
// next precision in one step, in place of doubling through it. A ball
// still that wide is short of precision, not on a tie.
void Isolator::Short(const arb_t part) {
  const arf_struct* mid = arb_midref(part);
  const mag_struct* rad = arb_radref(part);
  if (arf_is_zero(mid) || !arf_is_finite(mid) || mag_is_zero(rad) || !mag_is_finite(rad)) return;
  // log2(rad / |mid|) within one bit.
  const slong lack = static_cast<slong>(fmpz_get_si(MAG_EXPREF(rad)) - fmpz_get_si(ARF_EXPREF(mid)));
  const slong accuracy = -lack;
  if (accuracy < kTieAccuracy && !arb_contains_zero(part)) tiny_ = true;
  want_ = std::max(want_, prec_ + lack + 96);
}

// Whether every part rounds to one 17-digit decimal, in x = 2^k y.
bool Isolator::Decided() {
  tiny_ = false;
  want_ = 0;
  Arb part;
  bool decided = true;
  for (slong i = 0; i < d_ && decided; ++i) {
    re_rounded_[i] = im_rounded_[i] = false;
    if (kinds_[i] == Kind::kLower) continue;
    acb_srcptr z = work_.v + i;
    if (!re_zero_[i]) {
      arb_mul_2exp_si(part, acb_realref(z), k_);
      map_.Apply(part, nullptr, prec_);
      decided = re_rounded_[i] = detail::RoundBall(part, kDigits, re17_[i]);
      // Not a tie: a real part too small yet for its ball to leave 0,
      // which it must (a real root here is not 0, the roots at zero went
      // first; a complex one is not on the imaginary axis).
      tiny_ = !decided && arb_contains_zero(part) &&
              (kinds_[i] == Kind::kReal || !context_.imaginary_pairs);
      if (!decided) Short(part);
    }
    if (decided && kinds_[i] == Kind::kUpper) {
      arb_mul_2exp_si(part, acb_imagref(z), k_);
      // The shift moves the real part only; the imaginary one is divided by t.
      if (!map_.Identity()) {
        arb_div_fmpz(part, part, map_.t, prec_ + static_cast<slong>(fmpz_bits(map_.t)) + 64);
      }
      decided = im_rounded_[i] = detail::RoundBall(part, kDigits, im17_[i]);
      if (!decided) Short(part);
    }
    if (decided && context_.min_bits > 0) {
      Arb re, im;
      arb_mul_2exp_si(re, acb_realref(z), k_);
      map_.Apply(re, nullptr, prec_);
      arb_mul_2exp_si(im, acb_imagref(z), k_);
      if (!map_.Identity()) {
        arb_div_fmpz(im, im, map_.t, prec_ + static_cast<slong>(fmpz_bits(map_.t)) + 64);
      }
      const bool real = kinds_[i] == Kind::kReal;
      decided = AccurateTo(re, re, real ? nullptr : im.v, context_.min_bits) &&
                (real || AccurateTo(im, re, im, context_.min_bits));
      if (!decided) {
        // The radius shrinks about as fast as the precision grows.
        want_ = std::max(want_, prec_ + context_.min_bits + 64 -
                                    std::min<slong>(arb_rel_accuracy_bits(re), prec_));
      }
    }
  }
  return decided;
}

bool AccurateTo(const arb_t part, const arb_t re, const arb_t im, slong bits) {
  Mag size, r;
  arb_get_mag_lower(size, re);
  if (im != nullptr) {
    arb_get_mag_lower(r, im);
    mag_add_lower(size, size, r);
  }
  mag_mul_2exp_si(size, size, -bits);
  return mag_cmp(arb_radref(part), size) <= 0;
}

}  // namespace detail
}  // namespace exact
