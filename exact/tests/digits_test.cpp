// Digits on demand: parts correctly rounded to up to 10000 digits, checked
// against integer square roots (no ball arithmetic), ties and zero parts
// decided exactly, rational parts exactly; and the forms of hostile and
// swept inputs.

#include "form_texts.h"
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <flint/fmpz.h>

#include <string>
#include <vector>

#include "forms/expr.h"

namespace {

using Texts = std::array<std::string, 5>;

std::string Digits(const exact::Decimal& d) { return (d.negative ? "-" : "") + d.digits; }

// floor(√2 * 10^(n-1)) rounded to n digits by its next digit, from
// FLINT's exact integer square root: √2 is irrational, so never a tie.
std::string SqrtTwoDigits(int n) {
  fmpz_t x;
  fmpz_init(x);
  fmpz_ui_pow_ui(x, 10, 2 * static_cast<ulong>(n));
  fmpz_mul_ui(x, x, 2);
  fmpz_sqrt(x, x);  // n + 1 digits
  const ulong last = fmpz_fdiv_ui(x, 10);
  fmpz_fdiv_q_ui(x, x, 10);
  if (last >= 5) fmpz_add_ui(x, x, 1);
  char* s = fmpz_get_str(nullptr, 10, x);
  std::string t(s);
  flint_free(s);
  fmpz_clear(x);
  t.erase(t.find_last_not_of('0') + 1);
  return t;
}

TEST(RoundRoots, SqrtTwoAgainstIntegerRoots) {
  const exact::Result r = exact::Solve(Texts{"0", "0", "1", "0", "-2"}, ".");
  for (int n : {1, 2, 17, 41, 50, 1000, 10000}) {
    const std::vector<exact::RoundedRoot> roots = exact::RoundRoots(r, n);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(roots[1].certified) << n;
    EXPECT_EQ(roots[1].re.digits, SqrtTwoDigits(n)) << n;
    EXPECT_EQ(roots[1].re.exponent, 0);
    EXPECT_EQ(Digits(roots[0].re), "-" + SqrtTwoDigits(n)) << n;
    EXPECT_EQ(roots[0].im.digits, "0");
  }
}

struct DigitCase {
  const char* name;
  Texts texts;
  int digits;
  // Both parts of each root, as sign and digits.
  std::vector<std::pair<std::string, std::string>> parts;
};

void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }
class DigitCases : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitCases, Parts) {
  const DigitCase& c = GetParam();
  const exact::Result r = exact::Solve(c.texts, ",");
  const std::vector<exact::RoundedRoot> roots = exact::RoundRoots(r, c.digits);
  ASSERT_EQ(roots.size(), c.parts.size());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    EXPECT_TRUE(roots[i].certified) << c.name << " " << i;
    EXPECT_EQ(Digits(roots[i].re), c.parts[i].first) << c.name << " " << i;
    EXPECT_EQ(Digits(roots[i].im), c.parts[i].second) << c.name << " " << i;
  }
}

const DigitCase kDigitCases[] = {
    // re = -1/4 exactly: a tie at one digit, half to even.
    {"tie_to_even", {"0", "0", "1", "0,5", "1"}, 1, {{"-2", "1"}, {"-2", "-1"}}},
    {"tie_exact_at_two", {"0", "0", "1", "0,5", "1"}, 2, {{"-25", "97"}, {"-25", "-97"}}},
    // -0.75 = (-3/4): ties to 8 at one digit.
    {"tie_up_to_even", {"0", "0", "1", "1,5", "1"}, 1, {{"-8", "7"}, {"-8", "-7"}}},
    // ±i: real parts exactly 0.
    {"zero_real_parts", {"0", "0", "1", "0", "1"}, 30, {{"0", "1"}, {"0", "-1"}}},
    // ±√2 ± i, imaginary parts exactly ±1: (x² - 2ix - 3)(x² + 2ix - 3).
    {"rational_imaginary_parts", {"1", "0", "-2", "0", "9"}, 3,
     {{"-141", "1"}, {"-141", "-1"}, {"141", "1"}, {"141", "-1"}}},
    // ±√2 ± i/4, an irreducible quartic: the imaginary parts are exactly
    // ±1/4, a tie at one digit (to even: 0.2), found through the gcd.
    {"quartic_tie_to_even", {"1", "0", "-3,875", "0", "4,25390625"}, 1,
     {{"-1", "2"}, {"-1", "-2"}, {"1", "2"}, {"1", "-2"}}},
    {"rational_root_many_digits", {"0", "0", "0", "3", "-1"}, 60,
     {{std::string(60, '3'), "0"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, DigitCases, ::testing::ValuesIn(kDigitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundRoots, DigitsOutOfRangeGiveNothing) {
  const exact::Result r = exact::Solve(Texts{"0", "0", "1", "0", "-2"}, ".");
  EXPECT_TRUE(exact::RoundRoots(r, 0).empty());
  EXPECT_TRUE(exact::RoundRoots(r, exact::kMaxDigitsOnDemand + 1).empty());
  EXPECT_EQ(exact::RoundRoots(r, exact::kMaxDigitsOnDemand).size(), 2u);
}

TEST(Forms, RenderingsAndSeparator) {
  struct Row {
    Texts texts;
    std::size_t root;
    const char* separator;
    const char* text;
    const char* ascii;
    const char* latex;
  };
  const Row rows[] = {
      {{"0", "0", "1", "-3", "1"}, 1, ",", "(3 + √5)/2", "(3 + sqrt(5))/2", "\\frac{3 + \\sqrt{5}}{2}"},
      {{"0", "0", "0", "1", "-2.006"}, 0, ".", "2.006", "2.006", "2{.}006"},
      {{"0", "0", "0", "1", "-2,006"}, 0, ",", "2,006", "2.006", "2{,}006"},
      {{"0", "0", "0", "1", "1,5e-30"}, 0, ",", "-1,5E-30", "-1.5e-30", "-1{,}5 \\cdot 10^{-30}"},
      {{"1", "0", "0", "0", "-2"}, 1, ",", "∜2", "sqrt(sqrt(2))", "\\sqrt[4]{2}"},
      {{"0", "1", "0", "-3", "1"}, 2, ",", "2cos(2π/9)", "2*cos(2*pi/9)", "2 \\cos \\frac{2\\pi}{9}"},
      {{"0", "0", "0", "7", "-1"}, 0, ",", "1/7", "1/7", "\\frac{1}{7}"},
  };
  for (const Row& row : rows) {
    const exact::Result r = exact::Solve(row.texts, row.separator);
    const std::vector<exact::Form> forms = exact::Forms(r, row.separator);
    ASSERT_GT(forms.size(), row.root);
    EXPECT_EQ(Text(forms[row.root]), row.text);
    EXPECT_EQ(Ascii(forms[row.root]), row.ascii);
    EXPECT_EQ(Latex(forms[row.root]), row.latex);
    EXPECT_TRUE(forms[row.root].closed);
  }
}

// A description past the cap, from a 4,000-digit coefficient: each root's
// texts are its whole description cut at kMaxFormChars code points and
// marked, in every style (the cut falls in the digits, so the roots' ASCII
// texts lose their numbers alike).
TEST(Forms, CappedDescriptionIsTheWholeOneCut) {
  const std::string huge = "2" + std::string(3998, '7') + "1";
  const exact::Result r = exact::Solve({"1", "0", "0", huge, "7"}, ",");
  ASSERT_EQ(r.status, exact::Status::kCertified);
  const std::vector<exact::Form> forms = exact::Forms(r, ",");
  ASSERT_EQ(forms.size(), 4u);
  const auto cut = [](const std::string& s, const char* mark) {
    std::size_t count = 0, pos = 0;
    for (; pos < s.size(); ++pos) {
      const bool starts = (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80;
      if (starts && ++count > exact::kMaxFormChars) break;
    }
    return s.substr(0, pos) + mark;
  };
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    EXPECT_TRUE(forms[k].capped);
    EXPECT_FALSE(forms[k].closed);
    EXPECT_EQ(Text(forms[k]), cut("корень " + n + " многочлена x⁴ + " + huge + "x + 7", "… (сокращено)"));
    EXPECT_EQ(Ascii(forms[k]), cut("RootOf(x^4 + " + huge + "*x + 7, " + n + ")", "... (capped)"));
    EXPECT_EQ(Latex(forms[k]), cut("\\text{корень } " + n + " \\text{ многочлена } x^{4} + " + huge + "x + 7",
                                   "\\ldots\\ (\\text{сокращено})"));
  }
}

TEST(Forms, HostileInputsStayBoundedAndCorrect) {
  const std::size_t failures = exact::FormCheckFailures();
  // A discriminant of 300 digits that trial division does not factor:
  // the radical stays as it is, still checked.
  const std::string big = "1" + std::string(298, '0') + "7";
  // x⁴ - 10^3990 and a quartic with 3990-digit coefficients: the texts
  // are cut and say so.
  const std::string huge = "1" + std::string(3989, '3');
  const Texts cases[] = {
      {"0", "0", "1", "0", "-" + big},
      {"1", "0", "0", "0", "-1e3990"},
      {"1", huge, "3", huge, "7"},
      // Cardano's radicals of x³ + 4x² + x + 6·10⁴⁰ run past the cap in
      // ASCII and LaTeX: the description, whole.
      {"1", "4", "1", "6e40", "0"},
  };
  for (const Texts& t : cases) {
    const exact::Result r = exact::Solve(t, ",");
    ASSERT_EQ(r.status, exact::Status::kCertified);
    const std::vector<exact::Form> forms = exact::Forms(r, ",");
    ASSERT_EQ(forms.size(), r.roots.size());
    for (const exact::Form& f : forms) {
      EXPECT_LE(exact::forms::Length(Text(f)), exact::kMaxFormChars + 20);
      EXPECT_LE(exact::forms::Length(Ascii(f)), exact::kMaxFormChars + 20);
      // Cut, all three say so; never one alone.
      EXPECT_EQ(Text(f).find("(сокращено)") != std::string::npos, f.capped);
      EXPECT_EQ(Ascii(f).find("(capped)") != std::string::npos, f.capped);
      EXPECT_EQ(Latex(f).find("сокращено") != std::string::npos, f.capped);
    }
  }
  const std::vector<exact::Form> root = exact::Forms(exact::Solve(cases[0], ","), ",");
  EXPECT_EQ(Text(root[1]), "√" + big);
  EXPECT_FALSE(root[1].capped);
  const std::vector<exact::Form> cut = exact::Forms(exact::Solve(cases[2], ","), ",");
  EXPECT_TRUE(cut[0].capped);
  EXPECT_FALSE(cut[0].closed);
  const std::vector<exact::Form> cubic = exact::Forms(exact::Solve(cases[3], ","), ",");
  ASSERT_EQ(cubic.size(), 4u);
  EXPECT_EQ(Text(cubic[0]), "корень 1 многочлена x³ + 4x² + x + 6·10⁴⁰");
  EXPECT_EQ(Text(cubic[1]), "0");
  EXPECT_EQ(Ascii(cubic[2]), "RootOf(x^3 + 4*x^2 + x + 6e40, 2)");
  EXPECT_EQ(Latex(cubic[3]), "\\text{корень } 3 \\text{ многочлена } x^{3} + 4x^{2} + x + 6 \\cdot 10^{40}");
  EXPECT_FALSE(cubic[0].capped);
  EXPECT_EQ(exact::FormCheckFailures(), failures);
}

// Every monic quartic and cubic with coefficients in [-2, 2]: many
// factor into the shapes above, with rational shifts, repeated roots and
// every sign case of the radicands; no form may fail its check.
TEST(Forms, SweepOfSmallPolynomialsHasNoFailedForm) {
  const std::size_t failures = exact::FormCheckFailures();
  std::size_t closed = 0;
  for (int lead : {0, 1}) {
    for (int b = -2; b <= 2; ++b) {
      for (int c = -2; c <= 2; ++c) {
        for (int d = -2; d <= 2; ++d) {
          for (int e = -2; e <= 2; ++e) {
            Texts t{std::to_string(lead), lead ? std::to_string(b) : "1", std::to_string(c),
                    std::to_string(d), std::to_string(e)};
            const exact::Result r = exact::Solve(t, ".");
            if (r.status != exact::Status::kCertified) continue;
            for (const exact::Form& f : exact::Forms(r, ".")) closed += f.closed;
          }
        }
      }
    }
  }
  EXPECT_GT(closed, 1000u);
  EXPECT_EQ(exact::FormCheckFailures(), failures);
}

}  // namespace
