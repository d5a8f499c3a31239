// What a result keeps besides its digits: the roots' balls, for more
// digits, an enclosure, or the root nearest a point and its error.

#include <algorithm>
#include <cmath>
#include <limits>

#include <arb_fmpz_poly.h>
#include <flint/flint.h>

#include "fast_nearest_point.h"
#include "fast_path.h"
#include "internal.h"

namespace exact {

void ReleaseThreadCaches() { flint_cleanup(); }

using detail::Acb;
using detail::Arb;
using detail::CompareMid;
using detail::Fmpq;
using detail::kDigits;
using detail::kNearestPrec;
using detail::Part;
using detail::RootParts;
using detail::State;

namespace {

// Whether every point of mid +- rad, read as written, rounds to one
// 17-digit decimal. The texts are read into a ball that holds their
// interval (reading rounds outward), so a yes holds for the texts too.
bool TextsRound(const Decimal& mid, const Decimal& rad) {
  const std::string text = ToText(mid) + " +/- " + ToText(rad);
  const slong prec = 4 * static_cast<slong>(mid.digits.size() + rad.digits.size()) + 128;
  detail::Arb ball;
  if (arb_set_str(ball.v, text.c_str(), prec) != 0) return false;
  Decimal out;
  return detail::RoundBall(ball.v, kDigits, out);
}

Enclosure PartEnclosure(const Part& part) {
  Enclosure e;
  Decimal mid;
  if (part.is_exact) {
    // Digits past the denominator's length: a rational p/q that is no
    // 17-digit tie is at least 10^e / (2 q 10^16) from every tie, so half a
    // unit of the last digit written is nearer than that and the texts
    // show which side of the tie it is.
    const int digits = 40 + static_cast<int>(fmpz_sizeinbase(fmpq_denref(part.value), 10));
    detail::RoundRational(part.value, digits, mid);
    e.mid = ToText(mid);
    // Exact unless the 40 digits cut the rational short.
    Fmpq back, t;
    fmpz_set_str(fmpq_numref(back), mid.digits.c_str(), 10);
    if (mid.negative) fmpz_neg(fmpq_numref(back), fmpq_numref(back));
    const std::int64_t shift = mid.exponent - static_cast<std::int64_t>(mid.digits.size()) + 1;
    fmpz_ui_pow_ui(fmpq_numref(t), 10, static_cast<ulong>(shift < 0 ? -shift : shift));
    if (shift >= 0) {
      fmpz_mul(fmpq_numref(back), fmpq_numref(back), fmpq_numref(t));
    } else {
      fmpz_set(fmpq_denref(back), fmpq_numref(t));
      fmpq_canonicalise(back);
    }
    if (!fmpq_equal(back, part.value) && !fmpq_is_zero(part.value)) {
      Decimal half{false, "5", mid.exponent - digits};
      e.rad = ToText(half);
    }
    return e;
  }
  // As many digits as the ball is accurate: a part decided only past a
  // near tie needs them all for its texts to show the decision.
  const slong accuracy = std::clamp<slong>(arb_rel_accuracy_bits(part.ball), 0, 1L << 17);
  int digits = static_cast<int>(std::max<slong>(accuracy * 30103 / 100000 + 2, 17));
  int rad_digits = 3;
  Decimal rad;
  detail::Enclose(part.ball, digits, mid, rad, rad_digits);
  // Writing the midpoint short and the radius rounded up widens the
  // interval by about a tenth of the radius. A ball that rounds to 17
  // digits with less margin than that would publish an interval that does
  // not: more digits of both until the texts show the rounding too. Each
  // round cuts the widening 10^6-fold; the ball itself decides, so a few
  // rounds suffice unless its margin is below 10^-40 of its radius.
  Decimal decided;
  if (detail::RoundBall(part.ball, kDigits, decided)) {
    for (int round = 0; round < 8 && !TextsRound(mid, rad); ++round) {
      digits += 6;
      rad_digits += 6;
      detail::Enclose(part.ball, digits, mid, rad, rad_digits);
    }
  }
  e.mid = ToText(mid);
  e.rad = ToText(rad);
  return e;
}

}  // namespace

bool Round(const Result& result, std::size_t i, bool imag, int digits, Decimal& out) {
  out = Decimal();
  if (detail::FastRound(result.state.get(), i, imag, digits, out)) return true;
  const auto* state = detail::Answering(result.state.get());
  if (state == nullptr || i >= state->roots.size() || digits < 1 || digits > 40) return false;
  const Part& part = imag ? state->roots[i].im : state->roots[i].re;
  return part.Round(digits, out);
}

Enclosure EnclosureOf(const Result& result, std::size_t i, bool imag) {
  const auto* state = detail::Answering(result.state.get());
  if (state == nullptr || i >= state->roots.size()) return Enclosure();
  return PartEnclosure(imag ? state->roots[i].im : state->roots[i].re);
}

Nearest NearestRoot(const Result& result, double re, double im) {
  Nearest nearest;
  if (std::isfinite(re) && std::isfinite(im) && detail::fast::FastNearest(result.state.get(), re, im, nearest)) {
    return nearest;
  }
  return detail::BallNearest(result, re, im);
}

Nearest detail::BallNearest(const Result& result, double re, double im) {
  Nearest nearest;
  nearest.error = std::numeric_limits<double>::quiet_NaN();
  // A result of the fast path answers from its own disks.
  const auto* state = detail::Nearing(result.state.get());
  if (state == nullptr || state->roots.empty() || !std::isfinite(re) || !std::isfinite(im)) {
    return nearest;
  }
  constexpr slong kPrec = kNearestPrec;
  Acb w, z;
  Arb distance, best;
  acb_set_d_d(w, re, im);
  if (!state->approx.empty()) {
    // By squared distances in extended precision (the first of equally
    // near roots, as a conjugate pair is from a real point), then the
    // distance to that root in ball arithmetic.
    long double nearest_square = 0, second_square = HUGE_VALL;
    std::size_t second = 0;
    for (std::size_t i = 0; i < state->approx.size(); ++i) {
      const long double dx = state->approx[i].real() - re;
      const long double dy = state->approx[i].imag() - im;
      const long double square = dx * dx + dy * dy;
      if (nearest.index < 0 || square < nearest_square) {
        if (nearest.index >= 0) {
          second_square = nearest_square;
          second = static_cast<std::size_t>(nearest.index);
        }
        nearest.index = static_cast<std::ptrdiff_t>(i);
        nearest_square = square;
      } else if (square < second_square) {
        second_square = square;
        second = i;
      }
    }
    // The midpoints are good to about 2^-63 of each root: the choice is
    // sure when the next root is farther by more than that (or exactly as
    // far: the mirror image of a pair seen from the axis).
    long double size = 0;
    for (const std::complex<long double>& z : state->approx) size = std::max(size, std::norm(z));
    const std::complex<long double> a = state->approx[static_cast<std::size_t>(nearest.index)];
    const bool mirror = im == 0 && second_square == nearest_square && a.imag() != 0 &&
                        state->approx[second] == std::conj(a);
    const bool sure = second_square >= 4 * nearest_square + 0x1p-110L * size || mirror;
    if (!sure) return detail::PreciseNearest(*state, w);
    const RootParts& chosen = state->roots[static_cast<std::size_t>(nearest.index)];
    arb_set(acb_realref(z), chosen.re.ball);
    arb_set(acb_imagref(z), chosen.im.ball);
    acb_sub(z, z, w, kPrec);
    acb_abs(best, z, kPrec);
  } else {
    for (std::size_t i = 0; i < state->roots.size(); ++i) {
      const RootParts& root = state->roots[i];
      arb_set(acb_realref(z), root.re.ball);
      arb_set(acb_imagref(z), root.im.ball);
      acb_sub(z, z, w, kPrec);
      acb_abs(distance, z, kPrec);
      if (nearest.index < 0 || CompareMid(distance, best) < 0) {
        nearest.index = static_cast<std::ptrdiff_t>(i);
        arb_swap(best, distance);
      } else if (arb_overlaps(distance, best)) {
        // Two roots the midpoints do not tell apart.
        return detail::PreciseNearest(*state, w);
      }
    }
  }
  const std::size_t c = static_cast<std::size_t>(nearest.index);
  const RootParts& root = state->roots[c];
  const bool zero = root.re.is_exact && root.im.is_exact && fmpq_is_zero(root.re.value) &&
                    fmpq_is_zero(root.im.value);
  if (!zero) arb_div(best, best, state->Modulus(c), kPrec);
  // A point inside the root's enclosure may be the root itself (a double
  // such as -1 + 2i often is): then its error is 0, not the enclosure's
  // width.
  if (arb_contains_zero(best) && detail::IsExactRoot(state->equation.v, w)) {
    nearest.error = 0;
    return nearest;
  }
  if (detail::DecideError(best, nearest.error)) return nearest;
  // An error the enclosures do not round (the point is nearer its root
  // than the root's enclosure is wide, or the error lies near a rounding
  // boundary) comes from narrower ones: mostly one Newton step on that
  // root, else the full search.
  if (root.re.is_exact && root.im.is_exact) return detail::PreciseNearest(*state, w);
  Acb zc;
  arb_set(acb_realref(zc), root.re.ball);
  arb_set(acb_imagref(zc), root.im.ball);
  detail::Narrow(zc, *state, nullptr, detail::kNarrowPrec);
  Arb modulus;
  acb_abs(modulus, zc, detail::kNarrowPrec);
  acb_sub(zc, zc, w, detail::kNarrowPrec);
  acb_abs(best, zc, detail::kNarrowPrec);
  if (!zero) arb_div(best, best, modulus, detail::kNarrowPrec);
  if (detail::DecideError(best, nearest.error)) return nearest;
  return detail::PreciseNearest(*state, w);
}

}  // namespace exact
