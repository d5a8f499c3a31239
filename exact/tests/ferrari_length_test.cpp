// The first Ferrari root's length counted in words against the text the
// radicals' own writer makes: equal wherever the words answer, so a
// quartic is refused before its radicals are built only when they are
// really too long.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "form_texts.h"
#include "forms/expr.h"
#include "forms/ferrari.h"
#include "forms/forms.h"
#include "forms/values.h"
#include "forms/word_split.h"

namespace {

using exact::forms::u128;
using exact::forms::ZPoly;

struct Tally {
  std::size_t radicals = 0, answered = 0, refused = 0, wrong = 0;
  // The count that stops at a length: stopped early (below the count),
  // and wrong (past the text, or unknown where the count answers).
  std::size_t stopped = 0, wrong_stop = 0;
  std::string first_wrong;
};

std::string Name(const long (&c)[5]) {
  return std::to_string(c[4]) + " " + std::to_string(c[3]) + " " + std::to_string(c[2]) + " " +
         std::to_string(c[1]) + " " + std::to_string(c[0]);
}

// FerrariRootCharsUpTo against the text at every length around the one a
// quartic's form may have: below the length the text's own count, from it
// on a value between the length and the text's count, unknown only where
// the full count is.
void CompareUpTo(const ZPoly& f, const long (&c)[5], std::size_t words, std::size_t real, Tally& tally) {
  for (std::size_t enough = 170; enough <= 260; ++enough) {
    const std::size_t up_to = exact::forms::FerrariRootCharsUpTo(f.v, enough);
    const bool right = up_to == 0 ? words == 0 : up_to < enough ? up_to == real : up_to <= real;
    if (up_to >= enough && up_to < words) ++tally.stopped;
    if (!right && tally.wrong_stop++ == 0) {
      tally.first_wrong = Name(c) + ": " + std::to_string(up_to) + " up to " + std::to_string(enough) + " for " +
                          std::to_string(real);
    }
  }
}

void Compare(const long (&c)[5], Tally& tally) {
  ZPoly f;
  for (int k = 0; k < 5; ++k) fmpz_poly_set_coeff_si(f.v, k, c[k]);
  const std::size_t words = exact::forms::FerrariRootCharsInWords(f.v);
  const std::size_t real = exact::forms::FerrariFirstRootChars(f.v);
  if (real != 0) ++tally.radicals;
  CompareUpTo(f, c, words, real, tally);
  if (words == 0) return;
  ++tally.answered;
  if (exact::forms::FerrariSurelyTooLong(f.v)) ++tally.refused;
  if (words != real && tally.wrong++ == 0) {
    tally.first_wrong = Name(c) + ": " + std::to_string(words) + " for " + std::to_string(real);
  }
}

// Every quartic with a lead in {1, 2, -3, 4} and other coefficients in
// [-3, 3] (leads with square and cube factors and a sign for the
// denominators), then random ones in [-20, 20] and [-100, 100], where most
// radicals pass the length by a few code points only: wherever the words
// count, the count is the text's. The words must answer for most of them,
// and the count that stops at a length must stop early for many.
TEST(FerrariLength, WordsCountTheWrittenText) {
  Tally small;
  for (long a : {1, 2, -3, 4}) {
    for (long b = -3; b <= 3; ++b) {
      for (long c = -3; c <= 3; ++c) {
        for (long d = -3; d <= 3; ++d) {
          for (long e = -3; e <= 3; ++e) {
            const long coefficients[5] = {e, d, c, b, a};
            Compare(coefficients, small);
          }
        }
      }
    }
  }
  EXPECT_EQ(small.wrong, 0u) << small.first_wrong;
  EXPECT_EQ(small.wrong_stop, 0u) << small.first_wrong;
  EXPECT_GT(small.answered, small.radicals * 9 / 10);
  std::mt19937_64 rng(18);
  for (long bound : {20, 100}) {
    Tally random;
    std::uniform_int_distribution<long> pick(-bound, bound);
    for (int n = 0; n < 3000; ++n) {
      long c[5];
      for (long& x : c) x = pick(rng);
      if (c[4] == 0) c[4] = 1;
      Compare(c, random);
    }
    EXPECT_EQ(random.wrong, 0u) << random.first_wrong;
    EXPECT_EQ(random.wrong_stop, 0u) << random.first_wrong;
    EXPECT_GT(random.stopped, random.answered * 10) << bound;
    // Past [-20, 20] more discriminants keep a part too large to decide.
    EXPECT_GT(random.answered, random.radicals * (bound == 20 ? 9 : 6) / 10) << bound;
    EXPECT_GT(random.refused, random.answered / 4) << bound;
  }
}

// Leads from the last prime the split tries (2039) up: the radicands are
// split whole, the lead's powers included, and the root's part from them
// taken out after; 2029, the largest lead split without its powers, for
// comparison. Small other coefficients, so that the splits answer.
TEST(FerrariLength, LeadsAtTheSplitsLastPrime) {
  std::mt19937_64 rng(39);
  std::uniform_int_distribution<long> pick(-3, 3);
  Tally tally;
  for (long a : {2029L, 2048L, -4096L, 3000L, 3093L}) {
    for (int n = 0; n < 400; ++n) {
      long c[5];
      for (long& x : c) x = pick(rng);
      c[4] = a;
      Compare(c, tally);
    }
  }
  // Three real resolvent roots (the cos form), rare under such leads.
  const long trig[][5] = {{0, 1, -38, 36, 2048},  {0, 1, 40, -30, -4096}, {0, 1, 35, 39, -4096},
                          {0, -1, -28, 29, 3000}, {0, 1, -32, 8, 3000},   {0, 1, -28, -1, 3093}};
  const std::size_t before = tally.answered;
  for (const auto& c : trig) Compare(c, tally);
  EXPECT_EQ(tally.answered, before + 6);
  EXPECT_EQ(tally.wrong, 0u) << tally.first_wrong;
  EXPECT_EQ(tally.wrong_stop, 0u) << tally.first_wrong;
  EXPECT_GT(tally.answered, 150u) << tally.radicals;
}

// Whether the quartic's forms are Ferrari's radicals (told by the fraction
// over √z, which no other form has) and, if so, that the count let them
// through by the code point its roots for s = -1 add: the longest shown
// text is longer than the counted one.
bool CheckShown(const long (&c)[5]) {
  std::array<std::string, 5> t;
  for (int k = 0; k < 5; ++k) t[static_cast<std::size_t>(k)] = std::to_string(c[4 - k]);
  const std::vector<exact::Form> forms = exact::Forms(exact::Solve(t, "."), ".");
  if (forms.size() != 4 || Text(forms[0]).find("/√(") == std::string::npos) return false;
  ZPoly f;
  for (int k = 0; k < 5; ++k) fmpz_poly_set_coeff_si(f.v, k, c[k]);
  const std::size_t words = exact::forms::FerrariRootCharsInWords(f.v);
  const std::string name = t[0] + " " + t[1] + " " + t[2] + " " + t[3] + " " + t[4];
  EXPECT_FALSE(exact::forms::FerrariSurelyTooLong(f.v)) << name;
  std::size_t longest = 0;
  for (const exact::Form& form : forms) longest = std::max(longest, exact::forms::Length(Text(form)));
  if (words != 0) {
    EXPECT_GE(longest, words + 1) << name;
  }
  return true;
}

// Every quartic whose Ferrari radicals are shown is one the count lets
// through: the monic ones in [-3, 3], small-integer ones, whose shown
// radicals reach the length, and some whose first root has 199 code points
// and the longest 200, the most a quartic's form may have.
TEST(FerrariLength, ShownRadicalsAreNeverRefused) {
  std::size_t shown = 0;
  const long at_the_length[][5] = {{13, 11, -11, -4, -4}, {-14, -9, 19, 4, 4}, {11, 7, -20, -12, -6}};
  for (const auto& c : at_the_length) EXPECT_TRUE(CheckShown(c));
  for (long b = -3; b <= 3; ++b) {
    for (long c = -3; c <= 3; ++c) {
      for (long d = -3; d <= 3; ++d) {
        for (long e = -3; e <= 3; ++e) {
          const long coefficients[5] = {e, d, c, b, 1};
          shown += CheckShown(coefficients);
        }
      }
    }
  }
  std::mt19937_64 rng(20);
  std::uniform_int_distribution<long> pick(-20, 20);
  for (int n = 0; n < 1500; ++n) {
    long c[5];
    for (long& x : c) x = pick(rng);
    if (c[4] == 0) c[4] = 1;
    shown += CheckShown(c);
  }
  EXPECT_GT(shown, 300u);
}

// The cases the words leave to the slow way: coefficients past 2^12, and
// a resolvent whose discriminant is a square (its cube roots are of
// integers): 0, never a wrong count.
TEST(FerrariLength, LeavesWhatItCannotTell) {
  ZPoly big;
  fmpz_poly_set_coeff_si(big.v, 4, 1);
  fmpz_poly_set_coeff_si(big.v, 1, 4097);
  fmpz_poly_set_coeff_si(big.v, 0, 1);
  EXPECT_EQ(exact::forms::FerrariRootCharsInWords(big.v), 0u);
  ZPoly biquadratic;  // q = 0
  fmpz_poly_set_coeff_si(biquadratic.v, 4, 1);
  fmpz_poly_set_coeff_si(biquadratic.v, 2, -10);
  fmpz_poly_set_coeff_si(biquadratic.v, 0, 1);
  EXPECT_EQ(exact::forms::FerrariRootCharsInWords(biquadratic.v), 0u);
}

// Trial division's split of squares and cubes, against the product it
// must give back and the power it must leave none of: prime powers just
// below and past where the division stops, products of two large primes
// (left whole), a large prime's square and cube (found as perfect powers)
// and a value past 64 bits.
TEST(FerrariLength, WordSplit) {
  struct Row {
    u128 n;
    int power;
    u128 k, rest;
  };
  const u128 p = 2039, q = 2029;  // primes just below the division's bound
  const u128 big = static_cast<u128>(1) << 70;
  const Row rows[] = {
      {1, 2, 1, 1},
      {72, 2, 6, 2},
      {72, 3, 2, 9},
      {p * q, 2, 1, p * q},
      {p * p, 2, p, 1},
      {p * p * 3, 2, p, 3},
      {p * p * p, 3, p, 1},
      {p * p * q, 3, 1, p * p * q},
      // Found only by dividing up to the cube (fourth) root, not the fourth
      // (fifth): 101²·103 ≥ 101³.
      {101 * 101 * 103, 2, 101, 103},
      {101 * 101 * 101 * 103, 3, 101, 103},
      // What is left is the power of the prime the division stops at.
      {9, 2, 3, 1},
      {125, 3, 5, 1},
      {4 * 125 * 7, 3, 5, 28},
      {big * 9 * 7, 2, (static_cast<u128>(1) << 35) * 3, 7},
      {big * 5, 3, static_cast<u128>(1) << 23, 10},
      // A prime from 2029³ up to 2039³: told only at the last prime tried.
      {8353070399ull, 2, 1, 8353070399ull},
      {8353070399ull * 9, 2, 3, 8353070399ull},
  };
  for (const Row& row : rows) {
    u128 k = 0, rest = 0;
    ASSERT_TRUE(exact::forms::SplitPowerWord(row.n, row.power, k, rest)) << static_cast<unsigned long long>(row.n);
    EXPECT_TRUE(k == row.k && rest == row.rest) << static_cast<unsigned long long>(row.n) << " " << row.power;
  }
  // Three primes past the bound: a square factor could hide in them.
  u128 k = 0, rest = 0;
  const u128 r = 1000003;
  EXPECT_FALSE(exact::forms::SplitPowerWord(r * r * 1000033ull * 7, 2, k, rest));
}

}  // namespace
