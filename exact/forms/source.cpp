#include "source.h"

#include "../fast_exact.h"
#include "../fast_path.h"
#include "../internal.h"
#include "scaled_words.h"

#include <flint/longlong.h>

namespace exact {
namespace forms {

bool ReadSource(const Result& result, Source& out) {
  // A result of the fast path answers from its own disks, made into balls
  // for the nearest root; its equation is the typed one times a power of
  // ten, so its primitive part is the Arb path's.
  const detail::State* state = detail::Nearing(result.state.get());
  if (state == nullptr || state->roots.size() != result.roots.size()) return false;
  fmpz_poly_primitive_part(out.equation.v, state->equation.v);
  out.roots.clear();
  out.roots.resize(state->roots.size());
  for (std::size_t i = 0; i < state->roots.size(); ++i) {
    const detail::RootParts& parts = state->roots[i];
    SourceRoot& root = out.roots[i];
    arb_set(acb_realref(root.disk.v), parts.re.ball);
    arb_set(acb_imagref(root.disk.v), parts.im.ball);
    root.multiplicity = result.roots[i].multiplicity;
    root.certified = result.roots[i].certified;
    root.re_exact = parts.re.is_exact;
    root.im_exact = parts.im.is_exact;
    if (root.re_exact) fmpq_set(root.re.v, parts.re.value);
    if (root.im_exact) fmpq_set(root.im.v, parts.im.value);
  }
  return true;
}

namespace {

// The equation the fast path read, exactly: its coefficients m 10^power,
// one of them with power 0, divided by their content. The content divides
// that m, so it is a word, found with word operations (scaled_words.h);
// most equations have content 1 and coefficients of two words at most,
// which FLINT sets without a multiplication.
using Exact = detail::fast::Coefficients::Exact;

void FastEquation(const detail::fast::Origin& origin, fmpz_poly_t out) {
  const Exact* e = origin.exact;
  const ulong content = ScaledContent(origin.exact);
  if (content == 0) {
    // Not the fast path's shape: FLINT's way.
    fmpz_poly_zero(out);
    Z a;
    for (int i = 0; i < 5; ++i) {
      if (e[i].m == 0) continue;
      fmpz_ui_pow_ui(a.v, 10, static_cast<ulong>(e[i].power));
      fmpz_mul_ui(a.v, a.v, e[i].m);
      if (e[i].negative) fmpz_neg(a.v, a.v);
      fmpz_poly_set_coeff_fmpz(out, i, a.v);
    }
    fmpz_poly_primitive_part(out, out);
    return;
  }
  // A positive leading coefficient, as a primitive part has: each sign
  // against the lead's.
  int lead = 4;
  while (lead > 0 && e[lead].m == 0) --lead;
  fmpz_poly_fit_length(out, lead + 1);
  for (int i = 0; i <= lead; ++i) {
    fmpz* c = out->coeffs + i;
    ulong hi, lo;
    if (ScaledWordsOver(e[i].m, e[i].power, content, hi, lo)) {
      fmpz_set_uiui(c, hi, lo);
    } else {
      fmpz_ui_pow_ui(c, 10, static_cast<ulong>(e[i].power));
      fmpz_mul_ui(c, c, e[i].m);
      fmpz_divexact_ui(c, c, content);
    }
    if (e[i].negative != e[lead].negative) fmpz_neg(c, c);
  }
  _fmpz_poly_set_length(out, lead + 1);
}

}  // namespace

bool ReadEquation(const Result& result, Source& out) {
  const detail::State* state = result.state.get();
  if (state == nullptr) return false;
  if (state->fast && state->fast->route == detail::fast::Route::kDoubleDouble) {
    FastEquation(*state->fast, out.equation.v);
  } else if (state->fast) {
    // The other routes keep no coefficients of their own: the texts again.
    if (!detail::fast::ReadPolynomial(state->fast->texts, state->fast->separator, out.equation.v)) return false;
    fmpz_poly_primitive_part(out.equation.v, out.equation.v);
  } else {
    fmpz_poly_primitive_part(out.equation.v, state->equation.v);
  }
  return true;
}

bool ReadWordEquation(const Result& result, WordPoly& out) {
  const detail::State* state = result.state.get();
  if (state == nullptr || !state->fast) return false;
  const Exact* e = state->fast->exact;
  if (e[4].m == 0) return false;  // not a quartic
  const ulong content = ScaledContent(state->fast->exact);
  if (content == 0) return false;
  for (int i = 0; i < 5; ++i) {
    if (!ScaledWordsOver(e[i].m, e[i].power, content, out.hi[i], out.lo[i])) return false;  // past two words
    out.negative[i] = e[i].m != 0 && e[i].negative != e[4].negative;  // a positive leading one
  }
  return true;
}

bool ReadWordsOverOddContent(const Result& result, WordPoly& out, bool& past_word32) {
  past_word32 = false;
  const detail::State* state = result.state.get();
  if (state == nullptr || !state->fast || state->fast->exact[4].m == 0) return false;
  return WordsOverTwosAndFives(state->fast->exact, out, past_word32);
}

bool MayPassWord32(const Result& result) {
  const detail::State* state = result.state.get();
  if (state == nullptr || !state->fast) return false;
  // Trailing zeros are kept as powers (960 is 96 10^1): the product, below
  // 2^62 for m below 2^32 and a power up to 9, tells.
  for (const Exact& e : state->fast->exact) {
    if (e.m != 0 && (e.m >> 32 != 0 || e.power > 9 || (e.m * static_cast<ulong>(words::kTens.v[e.power])) >> 32 != 0)) {
      return true;
    }
  }
  return false;
}

bool FromFastPath(const Result& result) { return result.state != nullptr && result.state->fast != nullptr; }

bool ReadFastDisks(const Result& result, Source& out) {
  const detail::State* state = result.state.get();
  if (state == nullptr || !state->fast) return false;
  const detail::fast::Origin& origin = *state->fast;
  if (origin.disks.size() != result.roots.size()) return false;
  FastEquation(origin, out.equation.v);
  out.roots.clear();
  out.roots.resize(origin.disks.size());
  Arf hi, lo;
  for (std::size_t j = 0; j < origin.disks.size(); ++j) {
    const detail::fast::Disk& disk = origin.disks[j];
    SourceRoot& root = out.roots[j];
    root.multiplicity = result.roots[j].multiplicity;
    root.certified = result.roots[j].certified;
    root.im_exact = disk.im.hi == 0;
    root.re_exact = disk.rad == 0;  // the root at zero
    if (root.re_exact) continue;
    // mid = hi + lo exactly, the radius rounded up.
    for (int part = 0; part < (root.im_exact ? 1 : 2); ++part) {
      const detail::fast::DD& mid = part == 0 ? disk.re : disk.im;
      arb_struct* ball = part == 0 ? acb_realref(root.disk.v) : acb_imagref(root.disk.v);
      arf_set_d(hi.v, mid.hi);
      arf_set_d(lo.v, mid.lo);
      arf_add(arb_midref(ball), hi.v, lo.v, ARF_PREC_EXACT, ARF_RND_DOWN);
      mag_set_d(arb_radref(ball), disk.rad);
    }
  }
  return true;
}

bool RoundBallTo(const arb_t x, int digits, Decimal& out) { return detail::RoundBall(x, digits, out); }

void RoundRationalTo(const fmpq_t q, int digits, Decimal& out) {
  detail::RoundRational(q, digits, out);
}

}  // namespace forms
}  // namespace exact
