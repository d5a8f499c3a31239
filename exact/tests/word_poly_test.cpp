// A quartic in words against the same quartic in FLINT's integers: its
// texts, its description and the primes' proof agree, and the fast
// path's equation read in words is the one read into FLINT.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "forms/describe.h"
#include "forms/ferrari.h"
#include "forms/forms.h"
#include "forms/patterns.h"
#include "forms/scaled_words.h"
#include "forms/source.h"
#include "forms/values.h"

namespace {

using exact::forms::WordPoly;
using exact::forms::Z;
using exact::forms::ZPoly;

// The FLINT polynomial of a quartic in words.
ZPoly FromWords(const WordPoly& w) {
  ZPoly p;
  Z c, low;
  for (int k = 0; k < 5; ++k) {
    fmpz_set_ui(c.v, w.hi[k]);
    fmpz_mul_2exp(c.v, c.v, 64);
    fmpz_set_ui(low.v, w.lo[k]);
    fmpz_add(c.v, c.v, low.v);
    if (w.negative[k]) fmpz_neg(c.v, c.v);
    fmpz_poly_set_coeff_fmpz(p.v, k, c.v);
  }
  return p;
}

void ExpectSameTexts(const WordPoly& w, const std::string& name) {
  const ZPoly f = FromWords(w);
  const exact::forms::FactorTexts a = exact::forms::PolyTexts(w), b = exact::forms::PolyTexts(f.v);
  using exact::forms::Style;
  for (Style style : {Style::kText, Style::kAscii, Style::kLatex}) EXPECT_EQ(a.Of(style), b.Of(style)) << name;
  EXPECT_EQ(a.all, b.all) << name;
  // Each root's description from the words and from FLINT's integers,
  // the factor's texts with the words about them.
  const auto in_words = exact::forms::MakeDescribed(w), in_flint = exact::forms::MakeDescribed(f.v);
  for (std::size_t k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    const std::string text(b.Of(Style::kText)), ascii(b.Of(Style::kAscii)), latex(b.Of(Style::kLatex));
    const std::string expected[3] = {"корень " + n + " многочлена " + text, "RootOf(" + ascii + ", " + n + ")",
                                     "\\text{корень } " + n + " \\text{ многочлена } " + latex};
    const Style styles[3] = {Style::kText, Style::kAscii, Style::kLatex};
    for (int s = 0; s < 3; ++s) {
      std::string from_words = "before ", from_flint;
      exact::forms::AppendDescription(*in_words, k, styles[s], from_words);
      exact::forms::AppendDescription(*in_flint, k, styles[s], from_flint);
      EXPECT_EQ(from_words, "before " + expected[s]) << name;
      EXPECT_EQ(from_flint, expected[s]) << name;
    }
    EXPECT_FALSE(exact::forms::DescriptionLonger(*in_words, k));
  }
  EXPECT_EQ(exact::forms::PatternsShowNoShortForm(w), exact::forms::PatternsShowNoShortForm(f.v)) << name;
}

// Digits across the nineteen-digit groups (zeros padding the lower
// groups, 2^64 and 10^19 at the words' edges, 2^128 - 1), units, zeros,
// long runs of zeros (written m·10^k) and signs.
TEST(WordPoly, TextsAndProofAgreeWithFlintIntegers) {
  constexpr ulong kTen19 = 10000000000000000000ull;
  struct Row {
    const char* name;
    WordPoly w;
  };
  const Row rows[] = {
      {"small, S4", {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 1}, {false, false, false, false, false}}},
      {"units and signs", {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 3}, {true, false, true, true, false}}},
      {"2^64 and 2^128 - 1", {{1, 0, ~0ul, 0, 1}, {0, 5, ~0ul, 7, 0}, {false, true, false, true, false}}},
      // 10^19 · 2^64 + 1: the low group is 18 zeros and a 1.
      {"groups padded with zeros", {{kTen19, 0, 0, 0, 3}, {1, 0, 0, kTen19, 12}, {true, false, false, false, false}}},
      // 12 · 10^30 and 10^25: runs of zeros past the words.
      {"runs of zeros", {{650521303491ull, 0, 0, 0, 542101}, {5583099022534508544ull, 0, 0, 0, 1590897978359414784ull},
                         {false, false, false, false, false}}},
  };
  for (const Row& row : rows) ExpectSameTexts(row.w, row.name);
  std::mt19937_64 rng(128);
  for (int n = 0; n < 3000; ++n) {
    WordPoly w;
    for (int k = 0; k < 5; ++k) {
      const int shape = static_cast<int>(rng() % 6);
      w.hi[k] = shape == 0 ? rng() : shape == 1 ? rng() % 1000 : 0;
      w.lo[k] = shape == 5 ? rng() % 3 : shape == 4 ? (rng() % 1000) * 1000000000ull : rng();
      w.negative[k] = rng() % 2 != 0;
    }
    if (w.hi[4] == 0 && w.lo[4] == 0) w.lo[4] = 1;
    w.negative[4] = false;
    ExpectSameTexts(w, "random " + std::to_string(n));
  }
}

// PutNumber against AppendNumber on the edges of a run of zeros (5, 6
// and 1,000 of them, a lone 1 before them) and on random digits, in
// every style, with the bound on its length.
TEST(WordPoly, NumbersWrittenAsAppendNumberWritesThem) {
  std::vector<std::string> cases = {"1", "7", "10", "100000", "1000000", "2000000", "1200000",
                                    "120000", "10000001", "99000000000000000000000000000",
                                    "1" + std::string(1000, '0'), "37" + std::string(123, '0')};
  std::mt19937_64 rng(6);
  for (int n = 0; n < 500; ++n) {
    std::string digits(1, static_cast<char>('1' + rng() % 9));
    digits += std::to_string(rng() % 1000000000).substr(0, rng() % 10);
    digits += std::string(rng() % 12, '0');
    cases.push_back(digits);
  }
  using exact::forms::Style;
  for (const std::string& digits : cases) {
    for (Style style : {Style::kText, Style::kAscii, Style::kLatex}) {
      std::string expected;
      exact::forms::AppendNumber(expected, digits.data(), digits.size(), style);
      std::vector<char> out(digits.size() + 8);
      char* end = exact::forms::PutNumber(out.data(), digits.data(), digits.size(), style);
      EXPECT_EQ(std::string(out.data(), static_cast<std::size_t>(end - out.data())), expected) << digits;
    }
  }
}

// The words' way describes a quartic with a coefficient past 32 bits
// without asking for Ferrari's radicals: their length estimate must refuse
// every such quartic, even the one with the shortest radicals, x⁴ - x - 1
// scaled by 2^32 (a short one, as x⁴ - x - 1's own estimate shows).
TEST(WordPoly, FerrariNotTriedPast32Bits) {
  ZPoly small, scaled;
  fmpz_poly_set_coeff_si(small.v, 4, 1);
  fmpz_poly_set_coeff_si(small.v, 1, -1);
  fmpz_poly_set_coeff_si(small.v, 0, -1);
  EXPECT_LE(exact::forms::FerrariLengthEstimate(small.v), exact::forms::kFerrariTryChars);
  fmpz_poly_scalar_mul_ui(scaled.v, small.v, 1ul << 32);
  EXPECT_GT(exact::forms::FerrariLengthEstimate(scaled.v), exact::forms::kFerrariTryChars);
}

// Typed equations the fast path reads: contents above 1, a negative lead,
// zero coefficients, decimals spread over many orders, coefficients past
// one word and about 2^128. Where the words are read, they are
// ReadEquation's polynomial.
TEST(WordPoly, ReadAsFlintReadsIt) {
  struct Row {
    std::array<std::string, 5> texts;
    bool words;
  };
  const Row rows[] = {
      {{"1", "0", "0", "1", "1"}, true},
      {{"6", "-4", "10", "2", "-8"}, true},              // content 2
      {{"-3", "0", "9e5", "0", "-12"}, true},            // content 3, a negative lead
      {{"0.5", "-1.25e3", "7", "0", "2.5"}, true},       // content 5 after scaling
      {{"1e-9", "2", "3e9", "0.004", "5"}, true},        // past one word
      {{"1.2345678901234567e-20", "1.5", "-2.25", "3.125", "1.7"}, true},  // 10^33 and more
      {{"1e-38", "3.1", "1.3", "0", "1.7"}, true},      // 3.1 10^38, just below 2^128
      {{"1e-38", "3.5", "1.3", "0", "1.7"}, false},     // 3.5 10^38, just past it
      {{"1.1e-20", "9999999999999999999", "1.3", "1.9", "1.7"}, false},  // 10^40
      // 13 10^39 and 10^40 over the content 2^20: past two words before the
      // division, within them after it.
      {{"1.048576e-34", "0", "0", "1.3", "1"}, true},
      {{"0", "1", "2", "3", "4"}, false},                // a cubic
  };
  for (const Row& row : rows) {
    const exact::Result r = exact::Solve(row.texts, ".");
    WordPoly w;
    const bool words = exact::forms::ReadWordEquation(r, w);
    EXPECT_EQ(words, row.words) << row.texts[0] << " " << row.texts[1];
    if (!words) continue;
    exact::forms::Source source;
    ASSERT_TRUE(exact::forms::ReadEquation(r, source));
    const ZPoly f = FromWords(w);
    EXPECT_TRUE(fmpz_poly_equal(f.v, source.equation.v)) << row.texts[0] << " " << row.texts[1];
  }
}

// Typed decimals whose digits share an odd factor c prime to 5 (none in
// most typed equations): the words read before c is known are c times
// FLINT's primitive polynomial, past 32 bits exactly when that polynomial
// is, and a root described from them (c divided out only when its text is
// written) reads as FLINT's polynomial's description. Factors 3 and 7 are
// among the primes the proof reads (it then finds c first); 29 · 31 and
// larger ones are not.
TEST(WordPoly, OverOddContentAsFlintReadsIt) {
  std::mt19937_64 rng(7);
  const ulong factors[] = {1, 3, 7, 29 * 31, 1000003, 4294967311ul, 99999999977ul};
  int described = 0;
  for (int n = 0; n < 700; ++n) {
    const ulong c = factors[n % 7];
    std::array<std::string, 5> texts;
    for (int k = 0; k < 5; ++k) {
      // c m with m below 10^18 / c, its point anywhere: the powers of 2
      // and 5 in the content then vary with the digits' counts.
      const ulong m = rng() % (1000000000000000000ul / c) + (k == 0 ? 1 : 0);
      const ulong digits = (n % 5 == 4 && k == 2) ? 0 : c * m;
      texts[k] = std::to_string(digits) + "e" + std::to_string(static_cast<int>(rng() % 13) - 6);
    }
    const exact::Result r = exact::Solve(texts, ".");
    const std::string name = texts[0] + " " + texts[1] + " " + texts[2] + " " + texts[3] + " " + texts[4];
    WordPoly over, primitive;
    bool past_word32 = true;
    if (!exact::forms::ReadWordsOverOddContent(r, over, past_word32)) continue;
    exact::forms::Source source;
    ASSERT_TRUE(exact::forms::ReadEquation(r, source)) << name;
    // over = c' f: f is FLINT's primitive polynomial and c' is prime to 10.
    const ZPoly g = FromWords(over);
    Z content;
    fmpz_poly_content(content.v, g.v);
    EXPECT_EQ(fmpz_fdiv_ui(content.v, 10) % 2 != 0 && fmpz_fdiv_ui(content.v, 5) != 0, true) << name;
    ZPoly f;
    fmpz_poly_scalar_divexact_fmpz(f.v, g.v, content.v);
    EXPECT_TRUE(fmpz_poly_equal(f.v, source.equation.v)) << name;
    EXPECT_EQ(past_word32, fmpz_poly_max_bits(f.v) > 32 || fmpz_poly_max_bits(f.v) < -32) << name;
    // Dividing the content out gives the words read with it.
    ASSERT_TRUE(exact::forms::ReadWordEquation(r, primitive)) << name;
    exact::forms::DivideOddContent(over);
    EXPECT_TRUE(fmpz_poly_equal(FromWords(over).v, source.equation.v)) << name;
    // The roots' forms: where they are described, as FLINT's polynomial is.
    const std::vector<exact::Form> forms = exact::Forms(r, ".");
    const auto expected = exact::forms::MakeDescribed(source.equation.v);
    for (std::size_t k = 0; k < forms.size(); ++k) {
      if (forms[k].closed) continue;
      ++described;
      using exact::forms::Style;
      for (Style style : {Style::kText, Style::kAscii, Style::kLatex}) {
        std::string want;
        exact::forms::AppendDescription(*expected, k + 1, style, want);
        EXPECT_EQ(exact::FormText(forms[k], style), want) << name;
      }
    }
  }
  EXPECT_GT(described, 1000);  // the descriptions were asked for, not skipped
  // 3 (x - 2)(x³ + 1234567.891 x + 98765.4321): the content 3 is a prime
  // the proof reads, so it cannot read these words; the root 2 keeps its
  // closed form.
  const exact::Result r = exact::Solve({"3", "-6", "3703703.673", "-7111111.0497", "-592592.5926"}, ".");
  bool two = false;
  for (const exact::Form& form : exact::Forms(r, ".")) {
    two = two || (form.closed && exact::FormText(form, exact::forms::Style::kAscii) == "2");
  }
  EXPECT_TRUE(two);
}

}  // namespace
