#include "patterns.h"

#include "residue_lanes.h"

namespace exact {
namespace forms {
namespace {

// What one prime showed.
constexpr int kNoRoot = 1;          // no root modulo p
constexpr int kLinearByCubic = 2;   // one simple root and a cubic without roots
constexpr int kBoth = kNoRoot | kLinearByCubic;
constexpr int kRoots = 4;           // two roots or more: nothing shown
constexpr int kCommon = 8;          // the prime divides every coefficient

// f modulo 2 from its residues w modulo an even number.
int SeenModTwo(const unsigned (&w)[5]) {
  const unsigned a = w[4] & 1, b = w[3] & 1, c = w[2] & 1, d = w[1] & 1, e = w[0] & 1;
  if (a == 0) return 0;  // the degree drops: the roots do not reduce
  const RootCount count = CountRoots<2>(a, b, c, d, e);
  if (count.roots >= 2) return kRoots;
  if (count.roots == 0) return kNoRoot;
  // f' = b x^2 + d modulo 2, and x^2 = x at 0 and 1.
  return (b * count.root + d) % 2 != 0 ? kLinearByCubic : 0;
}

// f modulo an odd P from its residues r modulo a multiple of P below 2^15,
// in lanes 0 to 4 (x^0 first): its roots counted at every residue at once
// (residue_lanes.h), and the one root's slope.
template <unsigned P>
int SeenInLanes(__m128i r) {
  const __m128i reduced = ModLanes<P>(r);
  const unsigned a = static_cast<unsigned>(_mm_extract_epi16(reduced, 4));
  if (a == 0) {
    // The degree drops: the roots do not reduce.
    return _mm_movemask_epi8(_mm_cmpeq_epi16(reduced, _mm_setzero_si128())) == 0xFFFF ? kCommon : 0;
  }
  const RootCount count = CountRoots<P>(reduced);
  if (count.roots >= 2) return kRoots;
  if (count.roots == 0) return kNoRoot;
  const unsigned b = static_cast<unsigned>(_mm_extract_epi16(reduced, 3)),
                 c = static_cast<unsigned>(_mm_extract_epi16(reduced, 2)),
                 d = static_cast<unsigned>(_mm_extract_epi16(reduced, 1));
  const unsigned x = count.root;
  const unsigned slope = ((4 * a * x + 3 * b) * x + 2 * c) * x + d;
  return slope % P != 0 ? kLinearByCubic : 0;
}

template <ulong... P>
constexpr ulong Product() {
  return (P * ... * 1);
}

// What the primes showed so far. A quartic with four rational roots has
// two roots or more modulo every prime, an S4 quartic modulo 7/24 of them:
// six such primes before anything else stop the scan (an S4 quartic with
// odds of 1 in 1,600, left to the slower proofs).
struct Tally {
  int seen = 0;
  int crowded = 0;
  bool watch_common = false;
  bool common = false;
  bool Done() const { return seen == kBoth || (seen == 0 && crowded >= 6) || common; }
};

// A prime dividing every coefficient counts for nothing, as any prime
// that drops the degree, unless the tally watches for one.
void Tell(int seen, Tally& tally) {
  if (seen == kCommon) {
    tally.common = tally.watch_common;
  } else if (seen == kRoots) {
    ++tally.crowded;
  } else {
    tally.seen |= seen;
  }
}

// The primes P (their product below 2^15) from the residues w modulo a
// multiple of their product, in turn; true once the tally is done.
template <unsigned... P>
bool Lanes(const unsigned (&w)[5], Tally& tally) {
  constexpr unsigned kProduct = (P * ... * 1u);
  static_assert(kProduct < (1u << 15), "residues that ModLanes reduces");
  const auto lane = [&](int k) { return static_cast<short>(w[k] % kProduct); };
  const __m128i r = _mm_setr_epi16(lane(0), lane(1), lane(2), lane(3), lane(4), 0, 0, 0);
  return ((Tell(SeenInLanes<P>(r), tally), tally.Done()) || ...);
}

// The coefficients' residues modulo M, a product of primes below 2^32: a
// small coefficient (every one of a small-integer quartic) without a
// call, a long one by FLINT.
template <ulong M>
void Residues(const fmpz_poly_t f, unsigned (&w)[5]) {
  static_assert(M < (1ul << 32), "residues of one 32-bit word");
  for (int k = 0; k < 5; ++k) {
    const fmpz c = f->coeffs[k];
    ulong r;
    if (COEFF_IS_MPZ(c)) {
      r = fmpz_fdiv_ui(f->coeffs + k, M);
    } else {
      r = static_cast<ulong>(c < 0 ? -c : c) % M;
      if (c < 0 && r != 0) r = M - r;  // floored, as fmpz_fdiv_ui's
    }
    w[k] = static_cast<unsigned>(r);
  }
}

// The same in words. M below 2^32 keeps hi 2^64 + lo in one word as
// (hi mod M)(2^64 mod M) + (lo mod M), and a constant M makes each
// reduction a multiplication.
template <ulong M>
void Residues(const WordPoly& f, unsigned (&w)[5]) {
  static_assert(M < (1ul << 32), "the two words' residue must stay in one word");
  constexpr ulong kWord = (~0ul % M + 1) % M;  // 2^64 mod M
  for (int k = 0; k < 5; ++k) {
    ulong r = f.lo[k] % M;
    if (f.hi[k] != 0) r = (f.hi[k] % M * kWord + r) % M;
    if (f.negative[k] && r != 0) r = M - r;  // floored, as fmpz_fdiv_ui's
    w[k] = static_cast<unsigned>(r);
  }
}

ScanVerdict Verdict(const Tally& tally) {
  if (tally.common) return ScanVerdict::kCommonPrime;
  return tally.seen == kBoth ? ScanVerdict::kShown : ScanVerdict::kNotShown;
}

// A quartic with Galois group S4 shows no root modulo 3/8 of the primes
// and one simple root modulo 1/3 of them (A4: 1/4 and 2/3), by
// Chebotarev: the 25 primes below 100 leave a few in 100,000 to the
// slower proofs, the early stop above one in 1,600. The other groups (a
// quadratic factor, a rational resolvent root) never show the second
// kind.
template <class Poly>
ScanVerdict Scan(const Poly& f, bool watch_common) {
  // The primes smallest first (the cheapest to scan), read from the
  // residues modulo products below 2^32 (cheap from two words), in turn
  // from residues modulo products below 2^15 (reduced in lanes).
  Tally tally;
  tally.watch_common = watch_common;
  unsigned w[5];
  Residues<Product<2, 3, 5, 7, 11, 13, 17, 19, 23>()>(f, w);
  Tell(SeenModTwo(w), tally);
  if (tally.Done() || Lanes<3, 5, 7, 11, 13>(w, tally) || Lanes<17, 19, 23>(w, tally)) {
    return Verdict(tally);
  }
  Residues<Product<29, 31, 37, 41, 43, 47>()>(f, w);
  if (Lanes<29, 31>(w, tally) || Lanes<37, 41>(w, tally) || Lanes<43, 47>(w, tally)) return Verdict(tally);
  Residues<Product<53, 59, 61, 67, 71>()>(f, w);
  if (Lanes<53, 59>(w, tally) || Lanes<61, 67>(w, tally) || Lanes<71>(w, tally)) return Verdict(tally);
  Residues<Product<73, 79, 83, 89, 97>()>(f, w);
  Lanes<73, 79>(w, tally) || Lanes<83, 89>(w, tally) || Lanes<97>(w, tally);
  return Verdict(tally);
}

template <class Poly>
bool Shown(const Poly& f) {
  return Scan(f, false) == ScanVerdict::kShown;
}

template <ulong... P>
constexpr bool FitsWord() {
  ulong product = 1;
  bool fits = true;
  ((fits = fits && product <= ~0ul / P, product *= P), ...);
  return fits;
}

// f (degree 3 or 4, residues w) has no root modulo P, which keeps its
// degree.
template <ulong P>
bool Rootless(const ulong (&w)[5], int degree) {
  if (w[degree] % P == 0) return false;
  const ulong a = w[4] % P, b = w[3] % P, c = w[2] % P, d = w[1] % P, e = w[0] % P;
  for (ulong x = 0; x < P; ++x) {
    if (((((a * x + b) * x + c) * x + d) * x + e) % P == 0) return false;
  }
  return true;
}

template <ulong... P>
bool RootlessModOne(const fmpz_poly_t f) {
  static_assert(FitsWord<P...>(), "one word's primes");
  const int degree = static_cast<int>(fmpz_poly_degree(f));
  ulong w[5] = {0, 0, 0, 0, 0};
  for (int k = 0; k <= degree; ++k) w[k] = fmpz_fdiv_ui(f->coeffs + k, Product<P...>());
  return (Rootless<P>(w, degree) || ...);
}

}  // namespace

bool ShownRootless(const fmpz_poly_t f) {
  const slong degree = fmpz_poly_degree(f);
  if (degree < 3 || degree > 4) return false;
  return RootlessModOne<2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47>(f) ||
         RootlessModOne<53, 59, 61, 67, 71, 73, 79, 83, 89, 97>(f);
}

bool PatternsShowNoShortForm(const fmpz_poly_t f) {
  return fmpz_poly_degree(f) == 4 && Shown(f);
}

bool PatternsShowNoShortForm(const WordPoly& f) {
  return (f.hi[4] != 0 || f.lo[4] != 0) && Shown(f);
}

ScanVerdict ScanScaledWords(const WordPoly& w) {
  return w.hi[4] != 0 || w.lo[4] != 0 ? Scan(w, true) : ScanVerdict::kNotShown;
}

}  // namespace forms
}  // namespace exact
