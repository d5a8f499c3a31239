// What a result keeps besides its digits: the roots' balls, for more
// digits, an enclosure, or the root nearest a point and its error.

#include <algorithm>
#include <cmath>
#include <limits>

#include <arb_fmpz_poly.h>
#include <flint/flint.h>

#include "roots_internal.h"

namespace exact {
namespace detail {

// FLINT and Arb keep caches of integers and constants per thread. A thread
// that has used this layer frees them when it ends (the guard is made before
// any other per-thread object here, so it is destroyed after them), so that
// worker threads leave nothing behind.
void FreeThreadCachesAtExit() {
  struct Cleanup {
    ~Cleanup() { flint_cleanup(); }
  };
  thread_local Cleanup cleanup;
  (void)cleanup;
}

}  // namespace detail

using detail::CompareMid;
using detail::FreeThreadCachesAtExit;
using detail::kNearestPrec;
using detail::Part;
using detail::RootParts;
using detail::State;

namespace {

// True when the Gaussian dyadic point w is a root of f exactly. A double
// has 53 bits and an exponent within +-1074, so at this precision every
// product and sum of f(w) is exact and a zero is a true zero.
bool IsExactRoot(const fmpz_poly_t f, const acb_t w) {
  const slong bits = 4 * (53 + 2 * 1100) + fmpz_poly_max_bits(f) + 64;
  acb_t value;
  acb_init(value);
  arb_fmpz_poly_evaluate_acb(value, f, w, bits < 0 ? -bits : bits);
  const bool zero = acb_is_zero(value);
  acb_clear(value);
  return zero;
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
    fmpq_t back, t;
    fmpq_init(back);
    fmpq_init(t);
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
    fmpq_clear(back);
    fmpq_clear(t);
    return e;
  }
  // As many digits as the ball is accurate: a part decided only past a
  // near tie needs them all for its texts to show the decision.
  const slong accuracy = std::clamp<slong>(arb_rel_accuracy_bits(part.ball), 0, 1L << 17);
  const int digits = static_cast<int>(std::max<slong>(accuracy * 30103 / 100000 + 2, 17));
  Decimal rad;
  detail::Enclose(part.ball, digits, mid, rad);
  e.mid = ToText(mid);
  e.rad = ToText(rad);
  return e;
}

}  // namespace

bool Round(const Result& result, std::size_t i, bool imag, int digits, Decimal& out) {
  FreeThreadCachesAtExit();
  out = Decimal();
  const auto* state = static_cast<const State*>(result.balls.get());
  if (state == nullptr || i >= state->roots.size() || digits < 1 || digits > 40) return false;
  const Part& part = imag ? state->roots[i].im : state->roots[i].re;
  return part.Round(digits, out);
}

Enclosure EnclosureOf(const Result& result, std::size_t i, bool imag) {
  FreeThreadCachesAtExit();
  const auto* state = static_cast<const State*>(result.balls.get());
  if (state == nullptr || i >= state->roots.size()) return Enclosure();
  return PartEnclosure(imag ? state->roots[i].im : state->roots[i].re);
}

Nearest NearestRoot(const Result& result, double re, double im) {
  FreeThreadCachesAtExit();
  Nearest nearest;
  nearest.error = std::numeric_limits<double>::quiet_NaN();
  const auto* state = static_cast<const State*>(result.balls.get());
  if (state == nullptr || state->roots.empty() || !std::isfinite(re) || !std::isfinite(im)) {
    return nearest;
  }
  constexpr slong kPrec = kNearestPrec;
  acb_t w, z;
  arb_t distance, best;
  acb_init(w);
  acb_init(z);
  arb_init(distance);
  arb_init(best);
  acb_set_d_d(w, re, im);
  if (!state->approx.empty()) {
    // By squared distances in extended precision (the first of equally
    // near roots, as a conjugate pair is from a real point), then the
    // distance to that root in ball arithmetic.
    long double nearest_square = 0;
    for (std::size_t i = 0; i < state->approx.size(); ++i) {
      const long double dx = state->approx[i].real() - re;
      const long double dy = state->approx[i].imag() - im;
      const long double square = dx * dx + dy * dy;
      if (nearest.index < 0 || square < nearest_square) {
        nearest.index = static_cast<std::ptrdiff_t>(i);
        nearest_square = square;
      }
    }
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
      }
    }
  }
  const RootParts& root = state->roots[static_cast<std::size_t>(nearest.index)];
  const bool zero = root.re.is_exact && root.im.is_exact && fmpq_is_zero(root.re.value) &&
                    fmpq_is_zero(root.im.value);
  if (!zero) arb_div(best, best, state->Modulus(static_cast<std::size_t>(nearest.index)), kPrec);
  // A point inside the root's enclosure may be the root itself (a double
  // such as -1 + 2i often is): then its error is 0, not the enclosure's
  // width.
  if (arb_contains_zero(best) && IsExactRoot(state->equation.v, w)) arb_zero(best);
  const arf_struct* mid = arb_midref(best);
  if (!arf_is_finite(mid)) {
    nearest.error = HUGE_VAL;
  } else if (arf_cmpabs_2exp_si(mid, 1024) >= 0) {
    nearest.error = HUGE_VAL;
  } else {
    nearest.error = arf_get_d(mid, ARF_RND_NEAR);
  }
  acb_clear(w);
  acb_clear(z);
  arb_clear(distance);
  arb_clear(best);
  return nearest;
}

}  // namespace exact
