// Roots that are their own 17-digit roundings, shown exact without disks:
// taken only when every rounding is a root, and then the forms are the
// ones the Arb path's disks give.

#include "forms/decimal_roots.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <array>
#include <string>
#include <vector>

#include "form_texts.h"
#include "forms/decimal_forms.h"
#include "forms/decimal_words.h"
#include "forms/evaluate.h"
#include "forms/forms.h"
#include "forms/source.h"

namespace {

TEST(DecimalRoots, OnlyWhenEveryRoundingIsARoot) {
  struct Row {
    std::array<std::string, 5> texts;
    bool exact;
  };
  const Row rows[] = {
      {{"1", "-5", "-7", "41", "-30"}, true},                // 1, 2, -3, 5
      {{"1", "-10", "21", "4", "-28"}, true},                // 2 twice, -1, 7: the exact route
      {{"1", "-8.006", "24.036", "-32.072", "16.048"}, true},  // (x - 2)³(x - 2,006)
      {{"0", "1", "-1", "0", "0"}, true},                    // 0 twice and 1
      {{"0", "0", "1", "0", "-2"}, false},                   // ±√2
      {{"0", "0", "3", "-4", "1"}, false},                   // 1/3 has no 17-digit form
      {{"0", "0", "1", "0", "1"}, false},                    // ±i
      // ±1048573√36028797018963971: a 29-digit constant, read again from
      // its text, whose roots' roundings are no roots.
      {{"0", "0", "1", "0", "-39613854583865253525488402459"}, false},
      {{"1", "0", "-10", "0", "1"}, false},                  // ±√2 ± √3
      // 10^9, ..., 4*10^9: coefficients past 2^64, the words' Horner in
      // 128 bits.
      {{"1", "-10000000000", "35000000000000000000", "-50000000000000000000000000000",
        "24000000000000000000000000000000000000"},
       true},
      // 10^10, ..., 4*10^10: a coefficient past 2^127, FLINT's test alone.
      {{"1", "-100000000000", "3500000000000000000000", "-50000000000000000000000000000000",
        "240000000000000000000000000000000000000000"},
       true},
      {{"1", "-2000000000000003", "5999999999999999", "2000000000000003", "-6000000000000000"}, true},  // 2*10^15, ±1, 3
      {{"8", "34", "-161", "-46", "21"}, true},              // -1/2, 1/4, 3, -7
      {{"1", "-1", "0", "0", "0"}, true},                    // 0 three times, 1
      {{"64", "-368", "481", "138", "9"}, true},             // -1/8 and 3, each twice
  };
  exact::Budget arb;
  arb.fast = false;
  for (const Row& row : rows) {
    const std::string name = row.texts[0] + " " + row.texts[1] + " " + row.texts[2] + " " + row.texts[3] + " " +
                             row.texts[4];
    const exact::Result r = exact::Solve(row.texts, ".");
    exact::forms::Source source;
    ASSERT_TRUE(exact::forms::ReadEquation(r, source)) << name;
    std::vector<exact::forms::Q> roots;
    EXPECT_EQ(exact::forms::DecimalRoots(r, source.equation.v, roots), row.exact) << name;
    const std::vector<exact::Form> mine = exact::Forms(r, ","), theirs = exact::Forms(exact::Solve(row.texts, ".", arb), ",");
    ASSERT_EQ(mine.size(), theirs.size()) << name;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(Text(mine[i]), Text(theirs[i])) << name;
      EXPECT_EQ(Ascii(mine[i]), Ascii(theirs[i])) << name;
      EXPECT_EQ(Latex(mine[i]), Latex(theirs[i])) << name;
      EXPECT_EQ(mine[i].closed, theirs[i].closed) << name;
      EXPECT_EQ(mine[i].terminating, theirs[i].terminating) << name;
    }
  }
  EXPECT_EQ(exact::FormCheckFailures(), 0u);
}

// The words decide as FLINT's integers do, or say they cannot: the
// rational root test's two divisibilities, Horner's rule in one word and in
// two, a root at 0, decimals in lowest terms.
TEST(DecimalWords, DecideAsFlintsIntegersDo) {
  using exact::forms::WordAnswer;
  struct Row {
    std::array<std::string, 5> texts;
    WordAnswer decided;
  };
  const Row rows[] = {
      {{"1", "-5", "-7", "41", "-30"}, WordAnswer::kYes},
      {{"1", "-10", "21", "4", "-28"}, WordAnswer::kYes},  // the exact route: no words of its own
      {{"1", "-8.006", "24.036", "-32.072", "16.048"}, WordAnswer::kYes},  // 2,006 = 1003/500
      {{"0", "1", "-1", "0", "0"}, WordAnswer::kYes},      // a cubic
      {{"1", "-1", "0", "0", "0"}, WordAnswer::kYes},      // 0 three times: f's lowest term is x^3
      {{"8", "34", "-161", "-46", "21"}, WordAnswer::kYes},  // q = 2 and 4 divide 8, not 21
      {{"64", "-368", "481", "138", "9"}, WordAnswer::kYes},
      {{"1", "-10000000000", "35000000000000000000", "-50000000000000000000000000000",
        "24000000000000000000000000000000000000"},
       WordAnswer::kYes},
      {{"1", "-100000000000", "3500000000000000000000", "-50000000000000000000000000000000",
        "240000000000000000000000000000000000000000"},
       WordAnswer::kUnknown},
      {{"0", "0", "1", "0", "-2"}, WordAnswer::kNo},
      {{"0", "0", "3", "-4", "1"}, WordAnswer::kNo},  // 0,33333333333333333 divides no 1
      {{"0", "0", "1", "0", "1"}, WordAnswer::kNo},   // not real
      {{"0", "0", "1", "0", "-39613854583865253525488402459"}, WordAnswer::kNo},  // a two-word remainder
      {{"1", "0", "-10", "0", "1"}, WordAnswer::kNo},
      // 10^17 (x - 1)(x - 2)(x - 3)(x - 4) + x: roots within 10^-17 of
      // 1, 2, 3, 4, which pass the divisibilities: Horner's rule refuses.
      {{"100000000000000000", "-1000000000000000000", "3500000000000000000", "-4999999999999999999",
        "2400000000000000000"},
       WordAnswer::kNo},
      {{"100000000000000000000", "-1000000000000000000000", "3500000000000000000000", "-4999999999999999999999",
        "2400000000000000000000"},
       WordAnswer::kNo},  // the same in two words
  };
  for (const Row& row : rows) {
    const std::string name = row.texts[0] + " " + row.texts[1] + " " + row.texts[2] + " " + row.texts[3] + " " +
                             row.texts[4];
    const exact::Result r = exact::Solve(row.texts, ".");
    exact::forms::Source source;
    ASSERT_TRUE(exact::forms::ReadEquation(r, source)) << name;
    exact::forms::WordRoots roots;
    WordAnswer decided = exact::forms::RoundingsInWords(r, roots);
    if (decided == WordAnswer::kYes) {
      exact::forms::WordPoly words;
      const bool read = exact::forms::ReadWordEquation(r, words) || exact::forms::PolyWords(source.equation.v, words);
      decided = read ? exact::forms::RootsInWords(words, roots) : WordAnswer::kUnknown;
    }
    EXPECT_EQ(decided, row.decided) << name;
    std::vector<exact::forms::Q> flint;
    const bool exact = exact::forms::DecimalRoots(r, source.equation.v, flint);
    if (decided == WordAnswer::kNo) {
      EXPECT_FALSE(exact) << name;
    }
    if (decided != WordAnswer::kYes) continue;
    EXPECT_TRUE(exact) << name;
    if (!exact || roots.count != flint.size()) {
      ADD_FAILURE() << name << ": " << roots.count << " roots, FLINT's " << flint.size();
      continue;
    }
    for (std::size_t j = 0; j < roots.count; ++j) {
      const exact::forms::Q mine(roots.x[j].p, roots.x[j].q);
      EXPECT_TRUE(fmpq_equal(mine.v, flint[j].v)) << name << ", root " << j;
    }
  }
}

// The check a rational root's form passes: its ASCII text read back is its
// own root and no other. Forms off by one, of the wrong sign, moved to
// another root's place or off past the 17th digit are refused.
TEST(DecimalForms, ReadBackAsTheirOwnRootAlone) {
  using exact::forms::Q;
  const std::vector<Q> integers = {Q(1, 1), Q(2, 1), Q(-3, 1), Q(5, 1)};
  const std::vector<Q> decimals = {Q(2, 1), Q(1003, 500), Q(-1, 8)};
  struct Row {
    const std::vector<Q>* roots;
    std::size_t j;
    const char* ascii;
    bool shown;
  };
  const Row rows[] = {
      {&integers, 0, "1", true},
      {&integers, 2, "-3", true},
      {&integers, 2, "(-3)", true},  // no plain number: the parser's
      {&integers, 1, "sqrt(4)", true},
      {&integers, 0, "2", false},    // another root's
      {&integers, 0, "0", false},    // off by one
      {&integers, 2, "3", false},    // the wrong sign
      {&integers, 3, "-5", false},
      {&integers, 1, "2 + i", false},
      {&integers, 1, "2.0000000000000000001", false},
      {&integers, 1, "2e", false},   // no text of the grammar
      {&decimals, 1, "2.006", true},
      {&decimals, 1, "2.0060", true},
      {&decimals, 2, "-0.125", true},
      {&decimals, 1, "2.005", false},
      {&decimals, 1, "2", false},
      {&decimals, 2, "0.125", false},
      {&decimals, 1, "2.0060000000000000000001", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(exact::forms::ShowsRoot(row.ascii, *row.roots, row.j), row.shown) << row.ascii;
    // The integer test agrees where it answers; it reads plain integers
    // alone.
    const exact::forms::Q& root = (*row.roots)[row.j];
    if (fmpz_is_one(fmpq_denref(root.v))) {
      const slong v = fmpz_get_si(fmpq_numref(root.v));
      const bool plain = std::string(row.ascii).find_first_not_of("-0123456789") == std::string::npos;
      EXPECT_EQ(exact::forms::ShowsInteger(row.ascii, v), row.shown && plain) << row.ascii;
    }
  }
}

// A number alone is read without the parser's descent, to the very ball
// the parser gives it (here read through a parenthesis), at any
// precision; anything else is the parser's.
TEST(DecimalForms, PlainNumbersReadAsTheParserReadsThem) {
  const char* const texts[] = {"7", "-7", "007", "-0", "123456789012345678", "1234567890123456789",
                               "2.006", "-2.006", "0.1", "-0.1", "3.", "1e3", "99999999999999999.9"};
  for (const char* text : texts) {
    for (const slong prec : {53, 64, 128, 300}) {
      exact::forms::Acb plain, parsed;
      const bool read = exact::forms::Evaluate(text, prec, plain.v);
      ASSERT_EQ(read, exact::forms::Evaluate(std::string("(") + text + ")", prec, parsed.v)) << text;
      if (read) {
        EXPECT_TRUE(acb_equal(plain.v, parsed.v)) << text << " at " << prec << " bits";
      }
    }
  }
  struct Row {
    const char* text;
    bool integer;
    slong value;
  };
  const Row rows[] = {{"7", true, 7},       {"-12", true, -12},  {"007", true, 7},   {"-0", true, 0},
                      {"2.006", false, 0},  {"3.", false, 0},    {"1e3", false, 0},  {" 3", false, 0},
                      {"--3", false, 0},    {"", false, 0},      {"-", false, 0},    {"1234567890123456789", false, 0}};
  for (const Row& row : rows) {
    slong value = 0;
    EXPECT_EQ(exact::forms::EvaluateInteger(row.text, value), row.integer) << row.text;
    if (row.integer) {
      EXPECT_EQ(value, row.value) << row.text;
    }
  }
}

}  // namespace
