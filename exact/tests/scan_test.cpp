// The primes' scan and the equation's read in machine words against plain
// arithmetic: a prime's roots counted in 16-bit lanes as Horner's rule at
// every residue counts them; the fast path's coefficients in two words and
// their content as FLINT's integers give them; the whole scan's answer as
// a plain scan (the same primes in the same order, the same stop) gives it.

#include <gtest/gtest.h>

#include <flint/fmpz_poly.h>

#include <array>
#include <random>
#include <type_traits>
#include <string>
#include <vector>

#include "forms/patterns.h"
#include "forms/residue_lanes.h"
#include "forms/scaled_words.h"
#include "forms/values.h"

namespace {

using exact::forms::RootCount;
using exact::forms::Z;
using exact::forms::ZPoly;

constexpr unsigned kPrimes[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41,
                                43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};

// Horner's rule at every residue, the count stopped at two.
RootCount PlainCount(unsigned p, const unsigned (&c)[5]) {
  RootCount out;
  for (unsigned x = 0; x < p; ++x) {
    unsigned v = 0;
    for (int k = 4; k >= 0; --k) v = (v * x + c[k]) % p;
    if (v != 0) continue;
    if (++out.roots == 2) return out;
    out.root = x;
  }
  return out;
}

// c (c[k] of x^k) times (x - r) modulo p, as a quartic from a cubic.
void TimesLinear(unsigned p, unsigned r, unsigned (&c)[5]) {
  for (int k = 4; k >= 0; --k) c[k] = ((k > 0 ? c[k - 1] : 0) + (p - r) * c[k]) % p;
}

template <unsigned P>
void ExpectCountsOf(std::mt19937_64& rng) {
  std::vector<std::array<unsigned, 5>> cases;
  const auto below = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  for (int n = 0; n < 400; ++n) {
    unsigned c[5];
    switch (n % 3) {
      case 0:  // random: mostly zero or one root
        for (unsigned& x : c) x = below(P);
        break;
      case 1: {  // one root r anywhere, at the lanes' edges most, times a cubic
        const unsigned edges[] = {0, P - 1, 7 % P, 8 % P, 15 % P, 16 % P, below(P)};
        c[0] = below(P), c[1] = below(P), c[2] = below(P), c[3] = 1 + below(P - 1), c[4] = 0;
        TimesLinear(P, edges[rng() % 7], c);
        break;
      }
      default: {  // four roots, often repeated, times a unit
        unsigned lead = 1 + below(P - 1);
        unsigned d[5] = {lead, 0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) TimesLinear(P, rng() % 2 ? P - 1 : below(P), d);
        for (int k = 0; k < 5; ++k) c[k] = d[k];
      }
    }
    if (c[4] == 0) c[4] = 1;
    cases.push_back({c[0], c[1], c[2], c[3], c[4]});
  }
  for (const auto& k : cases) {
    const unsigned c[5] = {k[0], k[1], k[2], k[3], k[4]};
    const RootCount want = PlainCount(P, c);
    const RootCount got = exact::forms::CountRoots<P>(c[4], c[3], c[2], c[1], c[0]);
    const std::string name = "p " + std::to_string(P) + ": " + std::to_string(c[4]) + " " + std::to_string(c[3]) +
                             " " + std::to_string(c[2]) + " " + std::to_string(c[1]) + " " + std::to_string(c[0]);
    EXPECT_EQ(got.roots, want.roots) << name;
    if (want.roots == 1) {
      EXPECT_EQ(got.root, want.root) << name;
    }
  }
}

template <unsigned... P>
void ExpectCountsOfAll(std::mt19937_64& rng) {
  (ExpectCountsOf<P>(rng), ...);
}

// Every prime the scan uses, on random quartics and on ones with a known
// root at each lane's edge (0, 7, 8, p - 1) or four roots, repeated.
TEST(ResidueLanes, CountRootsAsHornerCountsThem) {
  std::mt19937_64 rng(25);
  ExpectCountsOfAll<2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89,
                    97>(rng);
}

template <unsigned... P>
void ExpectLanesReduced() {
  const auto check = [](auto prime) {
    constexpr unsigned kP = decltype(prime)::value;
    for (unsigned r = 0; r < (1u << 15); r += 8) {
      const __m128i v = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(r + 1), static_cast<short>(r + 2),
                                       static_cast<short>(r + 3), static_cast<short>(r + 4), static_cast<short>(r + 5),
                                       static_cast<short>(r + 6), static_cast<short>(r + 7));
      alignas(16) std::uint16_t out[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(out), exact::forms::ModLanes<kP>(v));
      for (unsigned i = 0; i < 8; ++i) ASSERT_EQ(out[i], (r + i) % kP) << "p " << kP << ", r " << r + i;
    }
  };
  (check(std::integral_constant<unsigned, P>()), ...);
}

// Every residue the lanes hold (below 2^15) reduced by every odd prime of
// the scan.
TEST(ResidueLanes, ReducedAsTheRemainderIs) {
  ExpectLanesReduced<3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97>();
}

using Exact = exact::detail::fast::Coefficients::Exact;

void Scaled(const Exact& e, fmpz_t out) {
  fmpz_ui_pow_ui(out, 10, static_cast<ulong>(e.power));
  fmpz_mul_ui(out, out, e.m);
}

// Coefficients as the fast path reads them (one of power 0), with shared
// factors, twos and fives in m against the powers of ten, and products
// about 2^128: the words are FLINT's product where it fits two words, and
// the content is FLINT's gcd.
TEST(ScaledWords, WordsAndContentAsFlintGivesThem) {
  std::mt19937_64 rng(10);
  const ulong shapes[] = {1, 2, 5, 10, 16, 125, 3 * 7 * 11, 1ul << 40, 9765625ul * 64, 999999999999999989ul};
  for (int n = 0; n < 20000; ++n) {
    Exact e[5];
    const ulong common = n % 4 == 0 ? shapes[rng() % 10] : 1;
    for (int i = 0; i < 5; ++i) {
      const int kind = static_cast<int>(rng() % 5);
      ulong m = kind == 0   ? 0
                : kind == 1 ? shapes[rng() % 10]
                : kind == 2 ? rng() % 100000
                : kind == 3 ? rng() % 10000000000000000000ul
                            : rng();
      if (m != 0 && m <= ~0ul / common) m *= common;
      e[i].m = m;
      e[i].power = i == static_cast<int>(n % 5) ? 0 : static_cast<int>(rng() % 46);
    }
    if (e[n % 5].m == 0) e[n % 5].m = 1 + rng() % 1000;
    Z g, c, limit;
    fmpz_one(limit.v);
    fmpz_mul_2exp(limit.v, limit.v, 128);
    for (int i = 0; i < 5; ++i) {
      if (e[i].m == 0) continue;
      Scaled(e[i], c.v);
      fmpz_gcd(g.v, g.v, c.v);
      ulong hi = 7, lo = 7;
      const bool fits = exact::forms::ScaledWords(e[i].m, e[i].power, hi, lo);
      ASSERT_EQ(fits, fmpz_cmp(c.v, limit.v) < 0) << e[i].m << "e" << e[i].power;
      if (!fits) continue;
      Z w;
      fmpz_set_uiui(w.v, hi, lo);
      EXPECT_TRUE(fmpz_equal(w.v, c.v)) << e[i].m << "e" << e[i].power;
    }
    const ulong content = exact::forms::ScaledContent(e);
    EXPECT_EQ(fmpz_get_ui(g.v), content) << n;
    // Each coefficient over the content: FLINT's quotient wherever it fits
    // two words, though the product before the division may not.
    for (int i = 0; i < 5; ++i) {
      Scaled(e[i], c.v);
      fmpz_divexact_ui(c.v, c.v, content);
      ulong hi = 7, lo = 7;
      const bool fits = exact::forms::ScaledWordsOver(e[i].m, e[i].power, content, hi, lo);
      ASSERT_EQ(fits, fmpz_cmp(c.v, limit.v) < 0) << e[i].m << "e" << e[i].power << " / " << content;
      if (!fits) continue;
      Z w;
      fmpz_set_uiui(w.v, hi, lo);
      EXPECT_TRUE(fmpz_equal(w.v, c.v)) << e[i].m << "e" << e[i].power << " / " << content;
    }
  }
  // The products on either side of 2^128 for each power past one word: the
  // upper product fits a word there, and only its carry tells the two apart.
  Z top, q;
  fmpz_one(top.v);
  fmpz_mul_2exp(top.v, top.v, 128);
  fmpz_sub_ui(top.v, top.v, 1);
  for (int power = 20; power <= 38; ++power) {
    fmpz_ui_pow_ui(q.v, 10, static_cast<ulong>(power));
    fmpz_fdiv_q(q.v, top.v, q.v);
    if (fmpz_cmp_ui(q.v, ~0ul) >= 0) continue;
    const ulong m = fmpz_get_ui(q.v);
    ulong hi, lo;
    EXPECT_TRUE(exact::forms::ScaledWords(m, power, hi, lo)) << power;
    EXPECT_FALSE(exact::forms::ScaledWords(m + 1, power, hi, lo)) << power;
  }
  // Quotients on either side of 2^128 over contents 2^i 5^j: the product
  // with the power of five carries into the upper word, or the shift by
  // the twos left goes past it.
  for (int power = 20; power <= 45; ++power) {
    for (const ulong content : {1ul << 20, 1ul << 40, 1953125ul, 1953125ul << 30, 1ul}) {
      fmpz_ui_pow_ui(q.v, 10, static_cast<ulong>(power));
      if (fmpz_fdiv_ui(q.v, content) != 0) continue;
      fmpz_divexact_ui(q.v, q.v, content);
      Z m0;
      fmpz_fdiv_q(m0.v, top.v, q.v);
      if (fmpz_cmp_ui(m0.v, ~0ul - 2) >= 0 || fmpz_is_zero(m0.v)) continue;
      for (ulong m = fmpz_get_ui(m0.v) - 1; m <= fmpz_get_ui(m0.v) + 2; ++m) {
        Z want;
        fmpz_mul_ui(want.v, q.v, m);
        ulong hi, lo;
        const bool fits = exact::forms::ScaledWordsOver(m, power, content, hi, lo);
        ASSERT_EQ(fits, fmpz_cmp(want.v, top.v) <= 0) << m << "e" << power << " / " << content;
        if (!fits) continue;
        Z w;
        fmpz_set_uiui(w.v, hi, lo);
        EXPECT_TRUE(fmpz_equal(w.v, want.v)) << m << "e" << power << " / " << content;
      }
    }
  }
  // No coefficient of power 0: not the fast path's shape.
  Exact e[5];
  e[4] = {false, 3, 2};
  e[0] = {false, 6, 1};
  EXPECT_EQ(exact::forms::ScaledContent(e), 0u);
}

using exact::forms::ScanVerdict;

// The scan's answer by plain arithmetic: each prime's residues by FLINT,
// its roots by Horner's rule at every residue, a lone root's multiplicity
// by the derivative, and the tally with the scan's own stop. With common,
// a prime reached that divides every coefficient ends it first.
ScanVerdict PlainVerdict(const fmpz_poly_t f, bool common) {
  int seen = 0, crowded = 0;
  for (unsigned p : kPrimes) {
    unsigned c[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k <= fmpz_poly_degree(f); ++k) c[k] = static_cast<unsigned>(fmpz_fdiv_ui(f->coeffs + k, p));
    if (common && c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0 && c[4] == 0) return ScanVerdict::kCommonPrime;
    if (c[4] == 0) continue;
    const RootCount count = PlainCount(p, c);
    if (count.roots >= 2) {
      ++crowded;
    } else if (count.roots == 0) {
      seen |= 1;
    } else {
      unsigned slope = 0;
      for (int k = 4; k >= 1; --k) slope = (slope * count.root + k * c[k]) % p;
      if (slope != 0) seen |= 2;
    }
    if (seen == 3 || (seen == 0 && crowded >= 6)) break;
  }
  return seen == 3 ? ScanVerdict::kShown : ScanVerdict::kNotShown;
}

bool PlainScan(const fmpz_poly_t f) { return PlainVerdict(f, false) == ScanVerdict::kShown; }

// A random integer below 2^bits (bits from 1 to 128), of either sign.
void RandomCoefficient(std::mt19937_64& rng, int bits, fmpz_t c) {
  fmpz_set_ui(c, rng());
  fmpz_mul_2exp(c, c, 64);
  fmpz_add_ui(c, c, rng());
  fmpz_fdiv_q_2exp(c, c, static_cast<ulong>(128 - bits));
  if (rng() % 2) fmpz_neg(c, c);
}

exact::forms::WordPoly WordsOf(const fmpz_poly_t f) {
  exact::forms::WordPoly w;
  Z a;
  for (int k = 0; k <= fmpz_poly_degree(f); ++k) {
    fmpz_abs(a.v, f->coeffs + k);
    w.lo[k] = fmpz_get_ui(a.v);
    fmpz_fdiv_q_2exp(a.v, a.v, 64);
    w.hi[k] = fmpz_get_ui(a.v);
    w.negative[k] = fmpz_sgn(f->coeffs + k) < 0;
  }
  return w;
}

// Quartics small and past one and two words, leads divisible by many
// small primes (so that primes are skipped), and products of factors
// (crowded primes): the scan, in FLINT integers and in words, answers as
// the plain scan does.
TEST(ScanInWords, AnswersAsThePlainScan) {
  std::mt19937_64 rng(97);
  const long leads[] = {1, 2, 6, 30, 210, 2310, 30030, 510510, 9699690, 223092870};
  std::size_t shown = 0;
  for (int n = 0; n < 6000; ++n) {
    ZPoly f;
    Z c;
    if (n % 3 == 2) {
      // (x^2 + u x + v)(x^2 + s x + t): no scan may show it, some primes crowd.
      ZPoly g, h;
      fmpz_poly_set_coeff_si(g.v, 2, 1);
      fmpz_poly_set_coeff_si(g.v, 1, static_cast<long>(rng() % 41) - 20);
      fmpz_poly_set_coeff_si(g.v, 0, static_cast<long>(rng() % 41) - 20);
      fmpz_poly_set_coeff_si(h.v, 2, leads[rng() % 10]);
      fmpz_poly_set_coeff_si(h.v, 1, static_cast<long>(rng() % 41) - 20);
      fmpz_poly_set_coeff_si(h.v, 0, static_cast<long>(rng() % 41) - 20);
      fmpz_poly_mul(f.v, g.v, h.v);
    } else {
      for (int k = 0; k < 4; ++k) {
        RandomCoefficient(rng, n % 3 == 0 ? 20 : 1 + static_cast<int>(rng() % 127), c.v);
        fmpz_poly_set_coeff_fmpz(f.v, k, c.v);
      }
      fmpz_set_si(c.v, leads[rng() % 10]);
      if (rng() % 3 == 0) fmpz_mul_ui(c.v, c.v, rng() % 1000000 + 1);
      fmpz_poly_set_coeff_fmpz(f.v, 4, c.v);
    }
    if (fmpz_poly_degree(f.v) != 4) continue;
    const bool want = PlainScan(f.v);
    shown += want;
    EXPECT_EQ(exact::forms::PatternsShowNoShortForm(f.v), want) << n;
    // The same quartic in words (every coefficient here is below 2^128).
    EXPECT_EQ(exact::forms::PatternsShowNoShortForm(WordsOf(f.v)), want) << n;
  }
  EXPECT_GT(shown, 1500u);  // the random ones are shown, mostly
}

ZPoly PolyOf(const std::array<long, 5>& c) {
  ZPoly f;
  for (int k = 0; k < 5; ++k) fmpz_poly_set_coeff_si(f.v, k, c[k]);
  return f;
}

// c f: its words, when every coefficient stays below 2^128.
bool ScaledWordsOf(const fmpz_poly_t f, const fmpz_t c, exact::forms::WordPoly& out) {
  ZPoly w;
  fmpz_poly_scalar_mul_fmpz(w.v, f, c);
  for (int k = 0; k < 5; ++k) {
    if (fmpz_bits(w.v->coeffs + k) > 128) return false;
  }
  out = WordsOf(w.v);
  return true;
}

// Primitive quartics with a positive lead, small, of 32 bits and of two
// full words, and products of quadratics (crowded primes), each also
// times c: 1, products of the odd primes the scan uses (not 5), and
// primes past them. Unscaled, the verdict is the primitive scan's; scaled,
// it is the plain scan's on c f, and whenever it names no common prime it
// is f's own.
TEST(ScanScaledWords, AnswersAsThePlainScanOnScaledQuartics) {
  std::mt19937_64 rng(2026);
  const unsigned odd[] = {3, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};
  const unsigned past[] = {101, 103, 997, 65537};
  int common = 0, shown = 0, tried = 0;
  for (int n = 0; n < 8000; ++n) {
    ZPoly f;
    Z c;
    const int shape = n % 4;
    if (shape == 3) {
      ZPoly g, h;
      for (ZPoly* q : {&g, &h}) {
        for (int k = 0; k < 3; ++k) fmpz_poly_set_coeff_si(q->v, k, static_cast<long>(rng() % 41) - 20);
      }
      fmpz_poly_mul(f.v, g.v, h.v);
    } else {
      const int bits = shape == 0 ? 5 : shape == 1 ? 32 : 100 + static_cast<int>(rng() % 29);
      for (int k = 0; k < 5; ++k) {
        RandomCoefficient(rng, bits, c.v);
        fmpz_poly_set_coeff_fmpz(f.v, k, c.v);
      }
    }
    if (fmpz_poly_degree(f.v) != 4) continue;
    fmpz_poly_content(c.v, f.v);
    if (fmpz_sgn(f.v->coeffs + 4) < 0) fmpz_neg(c.v, c.v);
    fmpz_poly_scalar_divexact_fmpz(f.v, f.v, c.v);
    const ScanVerdict own = PlainVerdict(f.v, false);
    const exact::forms::WordPoly words = WordsOf(f.v);
    ASSERT_EQ(exact::forms::ScanScaledWords(words), own) << n;
    ASSERT_EQ(exact::forms::PatternsShowNoShortForm(words), own == ScanVerdict::kShown) << n;
    shown += own == ScanVerdict::kShown;
    // The same times c.
    fmpz_one(c.v);
    const int primes = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < primes; ++i) fmpz_mul_ui(c.v, c.v, n % 3 == 2 ? past[rng() % 4] : odd[rng() % 23]);
    exact::forms::WordPoly scaled;
    if (!ScaledWordsOf(f.v, c.v, scaled)) continue;
    ++tried;
    ZPoly w;
    fmpz_poly_scalar_mul_fmpz(w.v, f.v, c.v);
    const ScanVerdict got = exact::forms::ScanScaledWords(scaled);
    ASSERT_EQ(got, PlainVerdict(w.v, true)) << n;
    if (got == ScanVerdict::kCommonPrime) {
      ++common;
    } else {
      EXPECT_EQ(got, own) << n;
    }
    EXPECT_EQ(exact::forms::PatternsShowNoShortForm(scaled), PlainVerdict(w.v, false) == ScanVerdict::kShown) << n;
  }
  EXPECT_GT(shown, 2500);
  EXPECT_GT(common, 1000);
  EXPECT_GT(tried, 5000);
}

// Where the scan stops, pinned by a prime multiplied in: reached, it is a
// common prime; one prime past the stop, the quartic's own verdict. The
// rows: a lead the small primes divide (their degree drops), four
// rational roots (six crowded primes, carried across the first batch
// when its primes drop the degree), x^4 + 1 (no root modulo 3, never one
// simple root: every prime scanned), and S4 quartics settled only in the
// later batches.
TEST(ScanScaledWords, StopAtTheirPrime) {
  struct Row {
    std::array<long, 5> c;  // c[k] of x^k
    ScanVerdict verdict;
    unsigned last;   // the last prime reached
    unsigned after;  // the next prime the scan uses, 0 past 97
  };
  // (30030 x - 1)(x - 1)(x - 2)(x - 3) and (223092870 x - 1)(x - 1)(x - 2)(x - 3).
  const auto roots = [](long lead) {
    return std::array<long, 5>{6, -11 - 6 * lead, 6 + 11 * lead, -1 - 6 * lead, lead};
  };
  const Row rows[] = {
      {{24, -50, 35, -10, 1}, ScanVerdict::kNotShown, 13, 17},   // (x - 1)(x - 2)(x - 3)(x - 4)
      {roots(30030), ScanVerdict::kNotShown, 37, 41},
      {roots(223092870), ScanVerdict::kNotShown, 47, 53},
      {{1, 0, 0, 0, 1}, ScanVerdict::kNotShown, 97, 0},
      {{5, 0, 0, 1, 1}, ScanVerdict::kShown, 29, 31},
      {{2, -9, -3, -1, 1}, ScanVerdict::kShown, 61, 67},
      {{-4, -7, 0, -8, 1}, ScanVerdict::kShown, 83, 89},
      {{1, 1, 0, 0, 2 * 3 * 7}, ScanVerdict::kShown, 19, 23},
  };
  for (const Row& row : rows) {
    const ZPoly f = PolyOf(row.c);
    const std::string name = std::to_string(row.c[4]) + " x^4 ... " + std::to_string(row.c[0]);
    EXPECT_EQ(PlainVerdict(f.v, false), row.verdict) << name;
    EXPECT_EQ(exact::forms::ScanScaledWords(WordsOf(f.v)), row.verdict) << name;
    EXPECT_EQ(exact::forms::PatternsShowNoShortForm(f.v), row.verdict == ScanVerdict::kShown) << name;
    Z c;
    exact::forms::WordPoly w;
    fmpz_set_ui(c.v, row.last);
    ASSERT_TRUE(ScaledWordsOf(f.v, c.v, w));
    EXPECT_EQ(exact::forms::ScanScaledWords(w), ScanVerdict::kCommonPrime) << name << " times " << row.last;
    if (row.after != 0) {
      fmpz_set_ui(c.v, row.after);
      ASSERT_TRUE(ScaledWordsOf(f.v, c.v, w));
      EXPECT_EQ(exact::forms::ScanScaledWords(w), row.verdict) << name << " times " << row.after;
    }
  }
}

}  // namespace
