#pragma once

// What each prime of a batch shows about a quartic, from its coefficients'
// residues modulo a multiple of the batch's product, one bit a prime. The
// outcomes are coin tosses for a typed quartic (a root modulo p or not,
// how many, the slope), so they are computed with masks for the whole
// batch and never branched on; scan_fold.h reads them in the primes'
// order.

#include <emmintrin.h>

#include "residue_lanes.h"

namespace exact {
namespace forms {

// Bit k stands for the batch's k-th prime.
struct Outcomes {
  unsigned none = 0;     // no root modulo p
  unsigned one = 0;      // one simple root, times a cubic without roots
  unsigned crowded = 0;  // two roots or more
  unsigned common = 0;   // p divides every coefficient
};
// A prime that divides the leading coefficient sets none of the first
// three: the roots do not reduce.

// Prime 2 as bit `bit`, from residues w modulo an even number.
inline void OutcomeModTwo(const unsigned (&w)[5], unsigned bit, Outcomes& o) {
  const unsigned a = w[4] & 1, b = w[3] & 1, c = w[2] & 1, d = w[1] & 1, e = w[0] & 1;
  const unsigned at0 = e ^ 1, at1 = (a ^ b ^ c ^ d ^ e) ^ 1;
  const unsigned roots = at0 + at1;
  // f' = b x^2 + d modulo 2, and x^2 = x at 0 and 1; the one root is 1
  // exactly when it is not 0.
  const unsigned slope = (b & at1) ^ d;
  o.none |= (a & static_cast<unsigned>(roots == 0)) << bit;
  o.one |= (a & static_cast<unsigned>(roots == 1) & slope) << bit;
  o.crowded |= (a & static_cast<unsigned>(roots == 2)) << bit;
  o.common |= static_cast<unsigned>(((w[0] | w[1] | w[2] | w[3] | w[4]) & 1) == 0) << bit;
}

// An odd P as bit `bit`, from residues r modulo a multiple of P below
// 2^15 in lanes 0 to 4 (x^0 first, lanes 5 to 7 zero).
template <unsigned P>
[[gnu::always_inline]] inline void OutcomeInLanes(__m128i r, unsigned bit, Outcomes& o) {
  const __m128i reduced = ModLanes<P>(r);
  const unsigned vanish = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(reduced, _mm_setzero_si128())));
  const unsigned a = static_cast<unsigned>(_mm_extract_epi16(reduced, 4)),
                 b = static_cast<unsigned>(_mm_extract_epi16(reduced, 3)),
                 c = static_cast<unsigned>(_mm_extract_epi16(reduced, 2)),
                 d = static_cast<unsigned>(_mm_extract_epi16(reduced, 1));
  // With a = 0 the count means nothing, and no bit is set from it.
  const RootCount count = CountRoots<P>(reduced);
  // Anything when there is not exactly one root (unsigned, so the slope
  // may wrap): no bit is set from it then.
  const unsigned x = count.root;
  const unsigned slope = ((4 * a * x + 3 * b) * x + 2 * c) * x + d;
  // slope = 0 mod P exactly when slope P^-1 mod 2^32 <= (2^32 - 1)/P, as
  // in CountRoots's lanes (slope is below 2^32 when x < P).
  constexpr unsigned kInverse = lanes::Inverse32(P), kLimit = 0xFFFFFFFFu / P;
  const unsigned lead = static_cast<unsigned>(a != 0);
  o.none |= (lead & static_cast<unsigned>(count.roots == 0)) << bit;
  o.one |= (lead & static_cast<unsigned>(count.roots == 1) & static_cast<unsigned>(slope * kInverse > kLimit)) << bit;
  o.crowded |= (lead & static_cast<unsigned>(count.roots == 2)) << bit;
  o.common |= static_cast<unsigned>(vanish == 0xFFFF) << bit;
}

// Residues w modulo a multiple of M in lanes 0 to 4 (x^0 first), each
// taken modulo M, for OutcomeInLanes of M's primes.
template <unsigned M>
[[gnu::always_inline]] inline __m128i LanesModulo(const unsigned (&w)[5]) {
  static_assert(M < (1u << 15), "residues that ModLanes reduces");
  const auto lane = [&](int k) { return static_cast<short>(w[k] % M); };
  return _mm_setr_epi16(lane(0), lane(1), lane(2), lane(3), lane(4), 0, 0, 0);
}

// The primes P as bits first, first + 1, ..., from residues r (in lanes)
// modulo a multiple of their product.
template <unsigned... P>
[[gnu::always_inline]] inline void OutcomesInLanes(__m128i r, unsigned first, Outcomes& o) {
  unsigned bit = first;
  (OutcomeInLanes<P>(r, bit++, o), ...);
}

}  // namespace forms
}  // namespace exact
