#include "patterns.h"

#include "prime_outcomes.h"
#include "scan_fold.h"

namespace exact {
namespace forms {
namespace {

template <ulong... P>
constexpr ulong Product() {
  return (P * ... * 1);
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
// reduction a multiplication; below 2^30 the four 32-bit halves times
// 2^(32 i) mod M add up below 2^64, and one reduction is left. Whether a
// coefficient has an upper word or a sign is a coin toss for typed
// decimals: neither is branched on.
template <ulong M>
[[gnu::always_inline]] inline void Residues(const WordPoly& f, unsigned (&w)[5]) {
  static_assert(M < (1ul << 32), "the two words' residue must stay in one word");
  constexpr ulong kWord = (~0ul % M + 1) % M;  // 2^64 mod M
  constexpr ulong kHalf = (1ul << 32) % M, kHalf3 = kWord * kHalf % M;
  for (int k = 0; k < 5; ++k) {
    ulong r;
    if constexpr (M < (1ul << 30)) {
      r = ((f.hi[k] >> 32) * kHalf3 + (f.hi[k] & 0xFFFFFFFFu) * kWord + (f.lo[k] >> 32) * kHalf +
           (f.lo[k] & 0xFFFFFFFFu)) %
          M;
    } else {
      r = (f.hi[k] % M * kWord + f.lo[k] % M) % M;
    }
    // M - r for a negative one (M itself for r = 0: only residues modulo
    // M's primes are read from w), as ~r + M + 1 under the sign's mask.
    const ulong sign = 0ul - static_cast<ulong>(f.negative[k]);
    w[k] = static_cast<unsigned>((r ^ sign) + (sign & (M + 1)));
  }
}

// One batch of primes told to the tally: the verdict once the scan stops
// within it, or when a prime it reaches divides every coefficient (with
// kCommon; else such a prime only drops the degree and shows nothing).
template <bool kCommon>
[[gnu::always_inline]] inline bool Settled(const Outcomes& o, int n, Tally& tally, ScanVerdict& verdict) {
  const Folded folded = Fold(o, n, tally);
  if (kCommon && (o.common & ((1u << folded.told) - 1)) != 0) {
    verdict = ScanVerdict::kCommonPrime;
    return true;
  }
  verdict = tally.seen == kBoth ? ScanVerdict::kShown : ScanVerdict::kNotShown;
  return folded.done;
}

// A quartic with Galois group S4 shows no root modulo 3/8 of the primes
// and one simple root modulo 1/3 of them (A4: 1/4 and 2/3), by
// Chebotarev: the 25 primes below 100 leave a few in 100,000 to the
// slower proofs, the early stop above one in 1,600. The other groups (a
// quadratic factor, a rational resolvent root) never show the second
// kind.
//
// The primes smallest first (the cheapest to scan), read from the
// residues modulo products below 2^32 (cheap from two words), in turn
// from residues modulo products below 2^15 (reduced in lanes), in
// batches: each is computed whole and then folded, so no branch waits on
// a single prime's outcome (a coin toss, mispredicted half the time).
//
// The primes from 29 on, for the few quartics (one in 25 of S4's) that
// 2 to 23 leave open: out of the way of the first primes' code.
template <bool kCommon, class Poly>
[[gnu::noinline, gnu::cold]] ScanVerdict LaterPrimes(const Poly& f, Tally tally) {
  ScanVerdict verdict;
  unsigned w[5];
  {
    Outcomes o;
    Residues<Product<29, 31, 37, 41, 43, 47>()>(f, w);
    OutcomesInLanes<29, 31>(LanesModulo<29 * 31>(w), 0, o);
    OutcomesInLanes<37, 41>(LanesModulo<37 * 41>(w), 2, o);
    OutcomesInLanes<43, 47>(LanesModulo<43 * 47>(w), 4, o);
    if (Settled<kCommon>(o, 6, tally, verdict)) return verdict;
  }
  {
    Outcomes o;
    Residues<Product<53, 59, 61, 67, 71>()>(f, w);
    OutcomesInLanes<53, 59>(LanesModulo<53 * 59>(w), 0, o);
    OutcomesInLanes<61, 67>(LanesModulo<61 * 67>(w), 2, o);
    OutcomesInLanes<71>(LanesModulo<71>(w), 4, o);
    if (Settled<kCommon>(o, 5, tally, verdict)) return verdict;
  }
  Outcomes o;
  Residues<Product<73, 79, 83, 89, 97>()>(f, w);
  OutcomesInLanes<73, 79>(LanesModulo<73 * 79>(w), 0, o);
  OutcomesInLanes<83, 89>(LanesModulo<83 * 89>(w), 2, o);
  OutcomesInLanes<97>(LanesModulo<97>(w), 4, o);
  Settled<kCommon>(o, 5, tally, verdict);
  return verdict;
}

// The primes 2 to 23, from one residue of each coefficient, in three
// batches: 2 to 11 settle about three in four S4 quartics, 13 and 17 half
// the rest, 19 and 23 half of what is left. Each batch costs less than a
// mispredicted stop would, and the stop after it goes one way often
// enough to be predicted.
template <bool kCommon, class Poly>
ScanVerdict Scan(const Poly& f) {
  Tally tally;
  ScanVerdict verdict;
  unsigned w[5];
  Residues<Product<2, 3, 5, 7, 11, 13, 17, 19, 23>()>(f, w);
  const __m128i small = LanesModulo<3 * 5 * 7 * 11 * 13>(w);
  {
    Outcomes o;
    OutcomeModTwo(w, 0, o);
    OutcomesInLanes<3, 5, 7, 11>(small, 1, o);
    if (Settled<kCommon>(o, 5, tally, verdict)) return verdict;
  }
  const __m128i middle = LanesModulo<17 * 19 * 23>(w);
  {
    Outcomes o;
    OutcomesInLanes<13>(small, 0, o);
    OutcomesInLanes<17>(middle, 1, o);
    if (Settled<kCommon>(o, 2, tally, verdict)) return verdict;
  }
  Outcomes o;
  OutcomesInLanes<19, 23>(middle, 0, o);
  if (Settled<kCommon>(o, 2, tally, verdict)) return verdict;
  return LaterPrimes<kCommon>(f, tally);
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
  return fmpz_poly_degree(f) == 4 && Scan<false>(f) == ScanVerdict::kShown;
}

bool PatternsShowNoShortForm(const WordPoly& f) {
  return (f.hi[4] != 0 || f.lo[4] != 0) && Scan<false>(f) == ScanVerdict::kShown;
}

ScanVerdict ScanScaledWords(const WordPoly& w) {
  if (w.hi[4] == 0 && w.lo[4] == 0) return ScanVerdict::kNotShown;
  return Scan<true>(w);
}

}  // namespace forms
}  // namespace exact
