// p at a point of a binary grid in integers (the Newton step's value for
// the nearest root) against FLINT's exact integers: each part within 2^-52
// of itself, across the grid's whole range, signs and coefficient sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "fast_nearest_point.h"
#include "fast_path.h"
#include "internal.h"

namespace {

using exact::detail::Arf;
using exact::detail::Fmpz;
using exact::detail::fast::Coefficients;
using exact::detail::fast::Int128;

void SetInt128(fmpz_t out, Int128 v) {
  const bool negative = v < 0;
  const auto u = negative ? -static_cast<exact::detail::fast::UInt128>(v)
                          : static_cast<exact::detail::fast::UInt128>(v);
  fmpz_set_ui(out, static_cast<ulong>(u >> 64));
  fmpz_mul_2exp(out, out, 64);
  fmpz_add_ui(out, out, static_cast<ulong>(u));
  if (negative) fmpz_neg(out, out);
}

// p((x + i y) 2^e) exactly, its real and imaginary parts.
void ExactValue(const Coefficients::Exact c[5], Int128 x, Int128 y, int e, Arf& re, Arf& im) {
  Fmpz zr, zi, pr, pi, t, a;
  SetInt128(zr, x);
  SetInt128(zi, y);
  fmpz_one(pr);  // (x + i y)^k
  arf_zero(re);
  arf_zero(im);
  Arf term;
  for (int k = 0; k < 5; ++k) {
    fmpz_set_ui(a, 10);
    fmpz_pow_ui(a, a, static_cast<ulong>(c[k].power));
    fmpz_mul_ui(a, a, c[k].m);
    if (c[k].negative) fmpz_neg(a, a);
    fmpz_mul(t, a, pr);
    arf_set_fmpz(term, t);
    arf_mul_2exp_si(term, term, static_cast<slong>(e) * k);
    arf_add(re, re, term, ARF_PREC_EXACT, ARF_RND_DOWN);
    fmpz_mul(t, a, pi);
    arf_set_fmpz(term, t);
    arf_mul_2exp_si(term, term, static_cast<slong>(e) * k);
    arf_add(im, im, term, ARF_PREC_EXACT, ARF_RND_DOWN);
    // (pr + i pi)(zr + i zi)
    fmpz_mul(t, pr, zr);
    fmpz_submul(t, pi, zi);
    fmpz_mul(pi, pi, zr);
    fmpz_addmul(pi, pr, zi);
    fmpz_swap(pr, t);
  }
}

// Whether v is within 2^-52 |v| of the exact value (and 0 only for 0).
bool Within(double v, const Arf& exact) {
  Arf d, bound;
  arf_set_d(d, v);
  arf_sub(d, d, exact, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_set_d(bound, std::ldexp(std::fabs(v), -52));
  return arf_cmpabs(d, bound) <= 0;
}

Int128 RandomPart(std::mt19937_64& rng, int bits) {
  const auto u = (static_cast<exact::detail::fast::UInt128>(rng()) << 64) | rng();
  Int128 v = static_cast<Int128>(u >> (128 - bits));
  return (rng() & 1) != 0 ? -v : v;
}

TEST(FastValue, IsTheExactValueRoundedOnce) {
  std::mt19937_64 rng(2026122522);
  // The grid's range: e from -305 (a root near 2^-200 with 105 bits) to
  // 119 (near 2^200 with 81).
  const int kExponents[] = {-305, -281, -250, -140, -105, -64, -1, 0, 1, 63, 95, 119};
  int fixed = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    Coefficients::Exact c[5];
    const int degree = 2 + static_cast<int>(rng() % 3);
    for (int k = 0; k <= degree; ++k) {
      // Full 64-bit, 17-digit and one-digit integers, some zero, to 10^22.
      const int kind = static_cast<int>(rng() % 4);
      c[k].m = kind == 0 ? rng() : kind == 1 ? rng() % 100000000000000000ULL : kind == 2 ? rng() % 10 : 0;
      c[k].power = static_cast<int>(rng() % 23);
      c[k].negative = (rng() & 1) != 0;
    }
    if (c[degree].m == 0) c[degree].m = 1;
    // The larger part as the step puts it on the grid, of 81 bits, or of
    // 62 or the 105 the interface allows; the other anywhere below it, or
    // 0 for a real point; the point within 2^200.
    const int kBits[] = {62, 81, 105};
    const int bits = kBits[rng() % 3];
    const int e = std::min(kExponents[rng() % 12], 200 - bits);
    const Int128 x = RandomPart(rng, bits);
    const int kind = static_cast<int>(rng() % 3);
    const Int128 y = kind == 0 ? 0 : RandomPart(rng, kind == 1 ? bits : 1 + static_cast<int>(rng() % (bits - 1)));
    const bool swap = y != 0 && (rng() & 1) != 0;  // the imaginary part the larger
    const Int128 px = swap ? y : x, py = swap ? x : y;
    double re = NAN, im = NAN;
    SCOPED_TRACE(testing::Message() << "trial " << trial << " e " << e);
    ASSERT_TRUE(exact::detail::fast::ValueOnGridLimbs(c, px, py, e, re, im));
    Arf er, ei;
    ExactValue(c, px, py, e, er, ei);
    EXPECT_TRUE(Within(re, er)) << re;
    EXPECT_TRUE(Within(im, ei)) << im;
    // The fixed limbs, where they answer, give the same doubles.
    double fr = NAN, fi = NAN;
    if (exact::detail::fast::ValueOnGridFixed(c, px, py, e, fr, fi)) {
      EXPECT_EQ(fr, re);
      EXPECT_EQ(fi, im);
      ++fixed;
    }
  }
  // Every grid at or below the units with up to 81 bits a part and
  // coefficients within 64 bits fits in the fixed limbs: most of the table.
  EXPECT_GT(fixed, 1000);
}

// The fixed limbs against the exact value where the step puts ordinary
// roots: 81-bit parts on grids 2^-40 to 2^-122, 17-digit coefficients
// times up to 10^22 (values of every length from 4 to 10 limbs, so each of
// the three sizes and the bounds between them), and the dispatch refusing
// nothing the general code takes.
TEST(FastValue, FixedLimbsAtOrdinaryPoints) {
  std::mt19937_64 rng(2026122519);
  int answered = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    Coefficients::Exact c[5];
    const int degree = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k <= degree; ++k) {
      c[k].m = (rng() & 3) == 0 ? rng() : rng() % 100000000000000000ULL;
      c[k].power = static_cast<int>(rng() % 23);
      c[k].negative = (rng() & 1) != 0;
    }
    if (c[degree].m == 0) c[degree].m = 1;
    const int e = -40 - static_cast<int>(rng() % 83);
    const int bits = 60 + static_cast<int>(rng() % 22);
    const Int128 x = RandomPart(rng, bits);
    const Int128 y = (rng() & 1) != 0 ? 0 : RandomPart(rng, 1 + static_cast<int>(rng() % bits));
    SCOPED_TRACE(testing::Message() << "trial " << trial << " e " << e);
    double re = NAN, im = NAN;
    if (!exact::detail::fast::ValueOnGridFixed(c, x, y, e, re, im)) continue;
    ++answered;
    Arf er, ei;
    ExactValue(c, x, y, e, er, ei);
    EXPECT_TRUE(Within(re, er)) << re;
    EXPECT_TRUE(Within(im, ei)) << im;
    double gr = NAN, gi = NAN;
    ASSERT_TRUE(exact::detail::fast::ValueOnGrid(c, x, y, e, gr, gi));
    EXPECT_EQ(gr, re);
    EXPECT_EQ(gi, im);
  }
  EXPECT_GT(answered, 3000);
}

// A grid point that is a root gives 0 exactly; a power of ten beyond 22 is
// refused (the caller leaves the point to the balls).
TEST(FastValue, ExactZeroAndRefusals) {
  Coefficients::Exact c[5];
  // (x - 3/8)(x^2 + 1) = x^3 - 3/8 x^2 + x - 3/8, times 8.
  c[3] = {false, 8, 0};
  c[2] = {true, 3, 0};
  c[1] = {false, 8, 0};
  c[0] = {true, 3, 0};
  double re = NAN, im = NAN;
  for (const auto value : {exact::detail::fast::ValueOnGridLimbs, exact::detail::fast::ValueOnGridFixed}) {
    re = im = NAN;
    ASSERT_TRUE(value(c, 3, 0, -3, re, im));
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, 0.0);
    re = im = NAN;
    ASSERT_TRUE(value(c, 0, Int128{1} << 100, -100, re, im));  // at i
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, 0.0);
  }
  c[1].power = 23;
  EXPECT_FALSE(exact::detail::fast::ValueOnGrid(c, 3, 0, -3, re, im));
  EXPECT_FALSE(exact::detail::fast::ValueOnGridFixed(c, 3, 0, -3, re, im));
}

}  // namespace
