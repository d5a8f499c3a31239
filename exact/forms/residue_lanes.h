#pragma once

// A quartic's roots modulo a small prime P, counted eight residues a step
// in 16-bit lanes (SSE2, part of every x86-64), from tables of x, x², x³
// and x⁴ modulo P, with no reduction but a divisibility test. The primes'
// proof (patterns.cpp) asks this of a few primes for every typed quartic.

#include <emmintrin.h>

#include <cstdint>

namespace exact {
namespace forms {

struct RootCount {
  unsigned roots = 0;  // how many residues x < P have f(x) = 0 mod P, up to 2
  unsigned root = 0;   // the root, when there is exactly one (else anything)
};

namespace lanes {

template <unsigned P>
struct Powers {
  static constexpr unsigned kSteps = (P + 7) / 8;
  // power[k - 1] holds x^k mod P at lane x; the lanes from P on hold no
  // powers and are never counted.
  alignas(16) std::uint16_t power[4][kSteps * 8];
};

template <unsigned P>
constexpr Powers<P> MakePowers() {
  Powers<P> t{};
  for (unsigned x = 0; x < P; ++x) {
    unsigned v = 1;
    for (int k = 0; k < 4; ++k) {
      v = v * x % P;
      t.power[k][x] = static_cast<std::uint16_t>(v);
    }
  }
  return t;
}

template <unsigned P>
inline constexpr Powers<P> kPowers = MakePowers<P>();

// P^-1 modulo 2^16 for an odd P, by Newton's steps (each doubles the bits
// that are right; P P = 1 modulo 8 gives the first three).
constexpr unsigned Inverse16(unsigned p) {
  unsigned inverse = p;
  for (int i = 0; i < 3; ++i) inverse = inverse * (2 - p * inverse);
  return inverse & 0xFFFF;
}

// The same modulo 2^32 (two more steps).
constexpr unsigned Inverse32(unsigned p) {
  unsigned inverse = p;
  for (int i = 0; i < 4; ++i) inverse = inverse * (2 - p * inverse);
  return inverse;
}

inline __m128i Load(const std::uint16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

// Lane k of v in every lane, k < 5.
template <int K>
__m128i Broadcast(__m128i v) {
  if constexpr (K < 4) {
    return _mm_shuffle_epi32(_mm_shufflelo_epi16(v, K * 0x55), 0);
  } else {
    return _mm_shuffle_epi32(_mm_shufflehi_epi16(v, (K - 4) * 0x55), 0xAA);
  }
}

}  // namespace lanes

// Each lane of r, below 2^15, modulo an odd P < 128, by a multiplication:
// with 2^s <= P < 2^(s+1) and m = ceil(2^(16+s)/P) < 2^16, r m / 2^(16+s)
// exceeds r/P by less than r/2^(16+s), below 1/P as r < 2^15 < 2^(16+s)/P,
// so its floor is r's quotient (r = q P + t, t <= P - 1).
template <unsigned P>
__m128i ModLanes(__m128i r) {
  static_assert(P % 2 == 1 && P < 128, "an odd prime below 128");
  constexpr int s = 31 - __builtin_clz(P);
  constexpr unsigned m = ((1u << (16 + s)) + P - 1) / P;
  static_assert(m < (1u << 16), "a 16-bit multiplier");
  const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(r, _mm_set1_epi16(static_cast<short>(m))), s);
  return _mm_sub_epi16(r, _mm_mullo_epi16(q, _mm_set1_epi16(static_cast<short>(P))));
}

// The roots of e + d x + c x² + b x³ + a x⁴ modulo an odd P, the
// coefficients reduced below P in lanes 0 to 4 of reduced (e first),
// a != 0: roots is 0, 1 or 2 (two or more). Every step is taken and
// nothing branches on the values: whether a residue is a root is a coin
// toss, and a branch on it would be mispredicted about every other time.
template <unsigned P>
[[gnu::always_inline]] inline RootCount CountRoots(__m128i reduced) {
  // Below 128, a value 4 (P - 1)^2 + P - 1 stays in 16 bits.
  static_assert(P % 2 == 1 && P < 128, "an odd prime whose values fit 16 bits");
  constexpr unsigned kSteps = lanes::Powers<P>::kSteps;
  // v = 0 mod P exactly when v P^-1 mod 2^16 <= (2^16 - 1)/P: the
  // multiples k P of 16 bits go to k, and multiplying by P^-1 is one to
  // one, so nothing else goes there.
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(lanes::Inverse16(P)));
  const __m128i limit = _mm_set1_epi16(static_cast<short>(0xFFFFu / P));
  const __m128i zero = _mm_setzero_si128();
  const __m128i ev = lanes::Broadcast<0>(reduced), dv = lanes::Broadcast<1>(reduced),
                cv = lanes::Broadcast<2>(reduced), bv = lanes::Broadcast<3>(reduced),
                av = lanes::Broadcast<4>(reduced);
  const lanes::Powers<P>& t = lanes::kPowers<P>;
  // Per lane, how many of its residues are roots and the sum of those
  // residues: with one root in all, the sum is that root.
  __m128i count = zero, sum = zero;
  for (unsigned s = 0; s < kSteps; ++s) {
    const __m128i x = lanes::Load(t.power[0] + 8 * s), x2 = lanes::Load(t.power[1] + 8 * s),
                  x3 = lanes::Load(t.power[2] + 8 * s), x4 = lanes::Load(t.power[3] + 8 * s);
    const __m128i v = _mm_add_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(av, x4), _mm_mullo_epi16(bv, x3)),
                      _mm_add_epi16(_mm_mullo_epi16(cv, x2), _mm_mullo_epi16(dv, x))),
        ev);
    // q <= limit, unsigned: nothing is left of q - limit with saturation.
    const __m128i q = _mm_mullo_epi16(v, inverse);
    __m128i hit = _mm_cmpeq_epi16(_mm_subs_epu16(q, limit), zero);
    if (8 * s + 8 > P) {  // the lanes from P on hold no residue
      const __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
      hit = _mm_and_si128(hit, _mm_cmplt_epi16(lane, _mm_set1_epi16(static_cast<short>(P - 8 * s))));
    }
    count = _mm_sub_epi16(count, hit);
    sum = _mm_add_epi16(sum, _mm_and_si128(hit, x));
  }
  // Each lane's count (at most kSteps) and, with one root, its sum (below
  // P) sit in the lane's low byte: the byte sums add the lanes.
  const __m128i counts = _mm_sad_epu8(count, zero), sums = _mm_sad_epu8(sum, zero);
  const unsigned roots = static_cast<unsigned>(_mm_cvtsi128_si32(counts) + _mm_extract_epi16(counts, 4));
  RootCount out;
  out.roots = roots < 2 ? roots : 2;
  out.root = static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  return out;
}

// The same of a x⁴ + b x³ + c x² + d x + e, every coefficient below P,
// a != 0, for any prime P < 128.
template <unsigned P>
RootCount CountRoots(unsigned a, unsigned b, unsigned c, unsigned d, unsigned e) {
  if constexpr (P == 2) {
    RootCount out;
    const bool at0 = e == 0, at1 = (a + b + c + d + e) % 2 == 0;
    out.roots = static_cast<unsigned>(at0) + static_cast<unsigned>(at1);
    out.root = at1 ? 1 : 0;
    return out;
  } else {
    const auto lane = [](unsigned v) { return static_cast<short>(v); };
    return CountRoots<P>(_mm_setr_epi16(lane(e), lane(d), lane(c), lane(b), lane(a), 0, 0, 0));
  }
}

}  // namespace forms
}  // namespace exact
