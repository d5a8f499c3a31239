// The exact forms: a table of equations with the text each root's form
// must have, every form's ASCII text evaluated here again and compared with
// the root's certified digits, the ASCII and LaTeX renderings, caps, and
// the count of forms that failed their check.

#include "form_texts.h"
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "forms/candidates.h"
#include "forms/evaluate.h"
#include "forms/expr.h"
#include "forms/radicals.h"
#include "forms/source.h"
#include "forms/values.h"

#include <flint/fmpz_factor.h>

namespace {

struct FormCase {
  const char* name;
  std::array<std::string, 5> texts;
  // Forms in the order of the roots; "?" where only closed-ness matters.
  std::vector<std::string> text;
  std::string separator = ",";
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormCases : public ::testing::TestWithParam<FormCase> {};

// |form - root| <= 1e-15 |root| (+ 1e-300), the root from its certified
// 17-digit parts.
void ExpectNear(const std::string& ascii, const exact::ExactRoot& root, const std::string& name) {
  exact::forms::Acb v, r, d;
  ASSERT_TRUE(exact::forms::Evaluate(ascii, 256, v.v)) << name << ": " << ascii;
  exact::forms::Arb re, im;
  arb_set_str(re.v, exact::ToText(root.re17).c_str(), 256);
  arb_set_str(im.v, exact::ToText(root.im17).c_str(), 256);
  acb_set_arb_arb(r.v, re.v, im.v);
  acb_sub(d.v, v.v, r.v, 256);
  exact::forms::Arb dist, size, bound;
  acb_abs(dist.v, d.v, 256);
  acb_abs(size.v, r.v, 256);
  arb_mul_2exp_si(bound.v, size.v, -49);  // 1.8e-15
  EXPECT_TRUE(arb_le(dist.v, bound.v) || arb_is_zero(size.v)) << name << ": " << ascii;
}

// The Unicode text rewritten as an expression the evaluator reads, by
// rules of this test's own: so that the text a user sees is checked too,
// not only the ASCII one.
std::string TextToAscii(const std::string& text) {
  static const char* const kSuper[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out;
  std::size_t i = 0;
  const auto starts = [&](const char* w) { return text.compare(i, std::strlen(w), w) == 0; };
  const auto operand_before = [&] {
    if (out.empty()) return false;
    const char c = out.back();
    return std::isdigit(static_cast<unsigned char>(c)) || c == ')' || c == 'i';
  };
  while (i < text.size()) {
    const char* radicals[][2] = {{"√", "sqrt("}, {"∛", "cbrt("}, {"∜", "sqrt(sqrt("}};
    bool matched = false;
    for (const auto& r : radicals) {
      if (!starts(r[0])) continue;
      if (operand_before()) out += "*";
      i += std::strlen(r[0]);
      const bool fourth = std::strcmp(r[0], "∜") == 0;
      out += r[1];
      if (text[i] == '(') {
        // √(...) : the parenthesis is the radical's own.
        int depth = 0;
        std::size_t j = i;
        for (; j < text.size(); ++j) {
          depth += text[j] == '(' ? 1 : text[j] == ')' ? -1 : 0;
          if (depth == 0) break;
        }
        out += TextToAscii(text.substr(i + 1, j - i - 1));
        i = j + 1;
      } else {
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) out += text[i++];
      }
      out += fourth ? "))" : ")";
      matched = true;
      break;
    }
    if (matched) continue;
    if (starts("·")) {
      out += "*";
      i += std::strlen("·");
    } else if (starts("π")) {
      if (operand_before()) out += "*";
      out += "pi";
      i += std::strlen("π");
    } else if (starts("arccos")) {
      if (operand_before()) out += "*";
      out += "acos";
      i += 6;
    } else if (starts("cos") || text[i] == 'i' || text[i] == '(') {
      if (operand_before()) out += "*";
      out += text[i++];
    } else if (text[i] == ',') {
      out += '.';
      ++i;
    } else {
      int digit = -1;
      for (int d = 0; d < 10; ++d) {
        if (starts(kSuper[d])) digit = d;
      }
      if (digit >= 0) {
        // 10 followed by superscripts: a power of ten.
        if (out.size() >= 2 && out.compare(out.size() - 2, 2, "10") == 0 &&
            (out.size() == 2 || !std::isdigit(static_cast<unsigned char>(out[out.size() - 3])))) {
          out.replace(out.size() - 2, 2, "1e");
        }
        out += static_cast<char>('0' + digit);
        i += std::strlen(kSuper[digit]);
      } else {
        out += text[i++];
      }
    }
  }
  return out;
}

// The Unicode text and the ASCII text of a closed form denote one number.
void ExpectSameValue(const exact::Form& f, const std::string& name) {
  const std::string converted = TextToAscii(Text(f));
  for (slong prec = 128;; prec *= 4) {
    exact::forms::Acb a, b;
    ASSERT_TRUE(exact::forms::Evaluate(converted, prec, a.v)) << name << ": " << Text(f)
                                                                << " -> " << converted;
    ASSERT_TRUE(exact::forms::Evaluate(Ascii(f), prec, b.v)) << name << ": " << Ascii(f);
    if (acb_rel_accuracy_bits(a.v) < 64 && prec < 8192) continue;
    EXPECT_TRUE(acb_overlaps(a.v, b.v)) << name << ": " << Text(f) << " vs " << Ascii(f);
    break;
  }
}

TEST_P(FormCases, TextOfEveryRoot) {
  const FormCase& c = GetParam();
  const std::size_t failures = exact::FormCheckFailures();
  const exact::Result r = exact::Solve(c.texts, c.separator);
  ASSERT_EQ(r.status, exact::Status::kCertified);
  const std::vector<exact::Form> forms = exact::Forms(r, c.separator);
  ASSERT_EQ(forms.size(), c.text.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (c.text[i] != "?") {
      EXPECT_EQ(Text(forms[i]), c.text[i]) << c.name << " root " << i;
    }
    EXPECT_FALSE(forms[i].capped);
    if (forms[i].closed) {
      ExpectNear(Ascii(forms[i]), r.roots[i], c.name);
      ExpectSameValue(forms[i], c.name);
    }
  }
  EXPECT_EQ(exact::FormCheckFailures(), failures);
}

const FormCase kCases[] = {
    {"triple_root_and_decimal", {"1", "-8,006", "24,036", "-32,072", "16,048"}, {"2", "2,006"}},
    {"denested_biquadratic", {"1", "0", "-10", "0", "1"},
     {"-√3 - √2", "-√3 + √2", "√3 - √2", "√3 + √2"}},
    {"x4_plus_1", {"1", "0", "0", "0", "1"},
     {"(-√2 + i√2)/2", "(-√2 - i√2)/2", "(√2 + i√2)/2", "(√2 - i√2)/2"}},
    {"two_quadratics", {"1", "0", "1", "0", "-6"}, {"-√2", "√2", "i√3", "-i√3"}},
    {"three_real_trigonometric", {"0", "1", "0", "-3", "1"},
     {"2cos(8π/9)", "2cos(4π/9)", "2cos(2π/9)"}},
    {"cardano", {"0", "1", "0", "0", "-2"}, {"∛2", "(-∛2 + i√3·∛2)/2", "(-∛2 - i√3·∛2)/2"}},
    {"fourth_root", {"1", "0", "0", "0", "-2"}, {"-∜2", "∜2", "i∜2", "-i∜2"}},
    {"rational_and_cubic", {"1", "-1", "0", "-2", "2"},
     {"1", "∛2", "(-∛2 + i√3·∛2)/2", "(-∛2 - i√3·∛2)/2"}},
    {"long_fraction", {"0", "0", "0", "1,23456789", "-9,87654321"}, {"109739369/13717421"}},
    {"typed_decimals_quadratic", {"0", "0", "0,3", "-0,7", "0,1"}, {"(7 - √37)/6", "(7 + √37)/6"}},
    {"golden", {"0", "0", "1", "-3", "1"}, {"(3 - √5)/2", "(3 + √5)/2"}},
    {"complex_quadratic", {"0", "0", "1", "1", "1"}, {"(-1 + i√3)/2", "(-1 - i√3)/2"}},
    {"terminating_decimal", {"0", "0", "0", "1024", "-1"}, {"0,0009765625"}},
    {"shifted_biquadratic", {"1", "-4", "-4", "16", "-8"}, {"?", "?", "?", "?"}},
    {"ferrari_rational_resolvent", {"1", "0", "0", "-8", "6"}, {"?", "?", "?", "?"}},
    {"cubic_general_trig", {"0", "1", "0", "-7", "7"}, {"?", "?", "?"}},
    {"cubic_shifted_cardano", {"0", "1", "3", "3", "-1"}, {"?", "?", "?"}},
    // Two real roots: the resolvent's one real root by Cardano.
    {"ferrari_cardano", {"1", "0", "0", "-1", "-1"},
     {"(√((∛(108 + 12√849) - ∛(-108 + 12√849))/6) - √((-∛(108 + 12√849) + ∛(-108 + 12√849))/6 + 2/√((∛(108 + 12√849) - ∛(-108 + 12√849))/6)))/2",
      "(√((∛(108 + 12√849) - ∛(-108 + 12√849))/6) + √((-∛(108 + 12√849) + ∛(-108 + 12√849))/6 + 2/√((∛(108 + 12√849) - ∛(-108 + 12√849))/6)))/2",
      "(-√((∛(108 + 12√849) - ∛(-108 + 12√849))/6) + i√((∛(108 + 12√849) - ∛(-108 + 12√849))/6 + 2/√((∛(108 + 12√849) - ∛(-108 + 12√849))/6)))/2",
      "(-√((∛(108 + 12√849) - ∛(-108 + 12√849))/6) - i√((∛(108 + 12√849) - ∛(-108 + 12√849))/6 + 2/√((∛(108 + 12√849) - ∛(-108 + 12√849))/6)))/2"}},
    // No real root: the resolvent's largest root by cos/arccos, a shift first.
    {"ferrari_cos_no_real_root", {"1", "1", "0", "0", "1"},
     {"-1/4 + (-√((3 + 16√3·cos(arccos(3√3/16)/3))/12) + i√((-3 + 8√3·cos(arccos(3√3/16)/3))/6 - 1/(4√((3 + 16√3·cos(arccos(3√3/16)/3))/12))))/2",
      "-1/4 + (-√((3 + 16√3·cos(arccos(3√3/16)/3))/12) - i√((-3 + 8√3·cos(arccos(3√3/16)/3))/6 - 1/(4√((3 + 16√3·cos(arccos(3√3/16)/3))/12))))/2",
      "-1/4 + (√((3 + 16√3·cos(arccos(3√3/16)/3))/12) + i√((-3 + 8√3·cos(arccos(3√3/16)/3))/6 + 1/(4√((3 + 16√3·cos(arccos(3√3/16)/3))/12))))/2",
      "-1/4 + (√((3 + 16√3·cos(arccos(3√3/16)/3))/12) - i√((-3 + 8√3·cos(arccos(3√3/16)/3))/6 + 1/(4√((3 + 16√3·cos(arccos(3√3/16)/3))/12))))/2"}},
    // Four real roots.
    {"ferrari_cos_four_real", {"1", "0", "-4", "1", "1"},
     {"(-√((8 + 4√7·cos(arccos(187√7/784)/3))/3) - √((16 - 4√7·cos(arccos(187√7/784)/3))/3 + 2/√((8 + 4√7·cos(arccos(187√7/784)/3))/3)))/2",
      "(-√((8 + 4√7·cos(arccos(187√7/784)/3))/3) + √((16 - 4√7·cos(arccos(187√7/784)/3))/3 + 2/√((8 + 4√7·cos(arccos(187√7/784)/3))/3)))/2",
      "(√((8 + 4√7·cos(arccos(187√7/784)/3))/3) - √((16 - 4√7·cos(arccos(187√7/784)/3))/3 - 2/√((8 + 4√7·cos(arccos(187√7/784)/3))/3)))/2",
      "(√((8 + 4√7·cos(arccos(187√7/784)/3))/3) + √((16 - 4√7·cos(arccos(187√7/784)/3))/3 - 2/√((8 + 4√7·cos(arccos(187√7/784)/3))/3)))/2"}},
    // A leading coefficient and the shift -1/8.
    {"ferrari_shifted", {"2", "1", "0", "-1", "-1"},
     {"-1/8 + (√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48) - √((3 - 2∛(108 + 12√4197) + 2∛(-108 + 12√4197))/24 + 31/(32√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48))))/2",
      "-1/8 + (√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48) + √((3 - 2∛(108 + 12√4197) + 2∛(-108 + 12√4197))/24 + 31/(32√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48))))/2",
      "-1/8 + (-√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48) + i√((-3 + 2∛(108 + 12√4197) - 2∛(-108 + 12√4197))/24 + 31/(32√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48))))/2",
      "-1/8 + (-√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48) - i√((-3 + 2∛(108 + 12√4197) - 2∛(-108 + 12√4197))/24 + 31/(32√((3 + 4∛(108 + 12√4197) - 4∛(-108 + 12√4197))/48))))/2"}},
    // Its radicals pass the length a quartic's form may have.
    {"no_short_form", {"1", "-5", "-5", "-4", "3"},
     {"корень 1 многочлена x⁴ - 5x³ - 5x² - 4x + 3", "корень 2 многочлена x⁴ - 5x³ - 5x² - 4x + 3",
      "корень 3 многочлена x⁴ - 5x³ - 5x² - 4x + 3", "корень 4 многочлена x⁴ - 5x³ - 5x² - 4x + 3"}},
};

// Every closed form of every monic quartic with coefficients in [-2, 2]:
// its Unicode text and its ASCII text denote the same number. Each of
// these quartics has a closed form within the lengths (Ferrari's radicals
// where nothing shorter exists), and none fails its check.
TEST(FormTexts, UnicodeAndAsciiAgreeOnASweep) {
  const std::size_t failures = exact::FormCheckFailures();
  std::size_t closed = 0, described = 0;
  for (int b = -2; b <= 2; ++b) {
    for (int c = -2; c <= 2; ++c) {
      for (int d = -2; d <= 2; ++d) {
        for (int e = -2; e <= 2; ++e) {
          const std::array<std::string, 5> t{"1", std::to_string(b), std::to_string(c),
                                             std::to_string(d), std::to_string(e)};
          const exact::Result r = exact::Solve(t, ",");
          for (const exact::Form& f : exact::Forms(r, ",")) {
            if (!f.closed) {
              ++described;
              continue;
            }
            ++closed;
            ExpectSameValue(f, t[1] + " " + t[2] + " " + t[3] + " " + t[4]);
          }
        }
      }
    }
  }
  EXPECT_GT(closed, 500u);
  EXPECT_EQ(described, 0u);
  EXPECT_EQ(exact::FormCheckFailures(), failures);
}

// Ferrari's radicals in the other two styles: the ASCII text the check read
// (i*, a coefficient under the fraction as 1/(4*sqrt(...))) and its LaTeX,
// every fraction and radical in braces.
TEST(FormTexts, FerrariAsciiAndLatex) {
  const exact::Result r = exact::Solve({"1", "1", "0", "0", "1"}, ",");
  const std::vector<exact::Form> forms = exact::Forms(r, ",");
  ASSERT_EQ(forms.size(), 4u);
  EXPECT_EQ(Ascii(forms[0]),
            "-1/4 + (-sqrt((3 + 16*sqrt(3)*cos(acos(3*sqrt(3)/16)/3))/12) + i*sqrt((-3 + 8*sqrt(3)*cos(acos(3*sqrt(3)/16)/3))/6 - 1/(4*sqrt((3 + 16*sqrt(3)*cos(acos(3*sqrt(3)/16)/3))/12))))/2");
  EXPECT_EQ(Latex(forms[0]),
            "-\\frac{1}{4} + \\frac{-\\sqrt{\\frac{3 + 16 \\sqrt{3} \\cdot \\cos\\left(\\tfrac{1}{3}\\arccos\\left(\\frac{3 \\sqrt{3}}{16}\\right)\\right)}{12}} + i\\sqrt{\\frac{-3 + 8 \\sqrt{3} \\cdot \\cos\\left(\\tfrac{1}{3}\\arccos\\left(\\frac{3 \\sqrt{3}}{16}\\right)\\right)}{6} - \\frac{1}{4\\sqrt{\\frac{3 + 16 \\sqrt{3} \\cdot \\cos\\left(\\tfrac{1}{3}\\arccos\\left(\\frac{3 \\sqrt{3}}{16}\\right)\\right)}{12}}}}}{2}");
}

// The factor's description in its three styles, the equation as the
// solve read it made primitive with a positive lead: powers of ten past
// five zeros, unit and negative coefficients, content taken out, a lead
// past a word.
TEST(FormTexts, DescriptionsOfTheEquation) {
  struct Row {
    std::array<std::string, 5> texts;
    const char* text;
    const char* ascii;
    const char* latex;
  };
  const Row rows[] = {
      {{"7", "-1e7", "0", "-1", "3000000"}, "корень 1 многочлена 7x⁴ - 10⁷x³ - x + 3·10⁶",
       "RootOf(7*x^4 - 1e7*x^3 - x + 3e6, 1)",
       "\\text{корень } 1 \\text{ многочлена } 7x^{4} - 10^{7}x^{3} - x + 3 \\cdot 10^{6}"},
      {{"-3", "25000000", "0", "1", "-1"}, "корень 1 многочлена 3x⁴ - 25·10⁶x³ - x + 1",
       "RootOf(3*x^4 - 25e6*x^3 - x + 1, 1)",
       "\\text{корень } 1 \\text{ многочлена } 3x^{4} - 25 \\cdot 10^{6}x^{3} - x + 1"},
      // Halves, so the texts are scaled to integers; small enough for
      // Ferrari's radicals to be tried, too long for them to be kept.
      {{"0,5", "-2,5", "-2,5", "-2", "1,5"}, "корень 1 многочлена x⁴ - 5x³ - 5x² - 4x + 3",
       "RootOf(x^4 - 5*x^3 - 5*x^2 - 4*x + 3, 1)",
       "\\text{корень } 1 \\text{ многочлена } x^{4} - 5x^{3} - 5x^{2} - 4x + 3"},
      {{"1e25", "1", "0", "0", "1"}, "корень 1 многочлена 10²⁵x⁴ + x³ + 1", "RootOf(1e25*x^4 + x^3 + 1, 1)",
       "\\text{корень } 1 \\text{ многочлена } 10^{25}x^{4} + x^{3} + 1"},
      {{"-9999999999999999999", "3", "0", "0", "7e-3"},
       "корень 1 многочлена 9999999999999999999000x⁴ - 3000x³ - 7",
       "RootOf(9999999999999999999000*x^4 - 3000*x^3 - 7, 1)",
       "\\text{корень } 1 \\text{ многочлена } 9999999999999999999000x^{4} - 3000x^{3} - 7"},
  };
  for (const Row& row : rows) {
    const exact::Result r = exact::Solve(row.texts, ",");
    const std::vector<exact::Form> forms = exact::Forms(r, ",");
    ASSERT_EQ(forms.size(), 4u) << row.ascii;
    // Every root's texts, its number in each (the factor in words past 32
    // bits, in FLINT's integers below).
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string n = std::to_string(k + 1);
      EXPECT_EQ(Text(forms[k]), std::string(row.text).replace(std::strlen("корень "), 1, n));
      EXPECT_EQ(Ascii(forms[k]), std::string(row.ascii).replace(std::strlen(row.ascii) - 2, 1, n));
      EXPECT_EQ(Latex(forms[k]), std::string(row.latex).replace(std::strlen("\\text{корень } "), 1, n));
      EXPECT_FALSE(forms[k].closed);
      EXPECT_FALSE(forms[k].capped);
    }
  }
}

// The check on its own: a right form finds its root, a near miss (within
// the 17 digits, outside the certified disk), a wrong branch or a text
// that does not read finds none.
TEST(FormCheck, FindsTheRootOrNone) {
  const exact::Result golden = exact::Solve({"0", "0", "1", "-3", "1"}, ".");
  const exact::Result unit = exact::Solve({"1", "0", "0", "0", "1"}, ".");
  struct Row {
    const exact::Result* result;
    const char* ascii;
    long root;
  };
  const Row rows[] = {
      {&golden, "(3 + sqrt(5))/2", 1},
      {&golden, "(3 - sqrt(5))/2", 0},
      {&golden, "2.6180339887498949", -1},         // its 17 digits, not the root
      {&golden, "(3 + sqrt(5))/2 + 1e-30", -1},
      {&golden, "(3 + sqrt(5.000000000000000001))/2", -1},
      {&golden, "(3 + sqrt(5)/2", -1},            // does not read
      {&unit, "sqrt(i)", 2},                       // (√2 + i√2)/2
      {&unit, "-sqrt(i)", 1},
      {&unit, "i*sqrt(i)", 0},
      {&unit, "sqrt(-i)", 3},
      {&unit, "cbrt(i)", -1},
      // Off by less than a double's last bit yet outside the disk, in one
      // part only: each part is held to its disk on its own.
      {&golden, "(3 - sqrt(5))/2 + 1e-45", -1},
      {&unit, "sqrt(i) + 1e-45*i", -1},
      {&unit, "sqrt(i) - 1e-45", -1},
      {&unit, "sqrt(i) + 1e-60*i", 2},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(exact::RootOfForm(*row.result, row.ascii), row.root) << row.ascii;
  }
}

// A form the check cannot decide is not shown, and it is not counted as a
// wrong one: the roots 1.7e1972 and 1.4e-3960 of one cubic factor, whose
// cos form for the small root would need more bits than the check goes to.
// A wrong form still counts.
TEST(FormCheck, CountsWrongFormsNotUndecidedOnes) {
  const exact::Result r = exact::Solve({"1737777777777775e40", "0", "-5e3999", "0.677777777777777775e40", "0"}, ".");
  ASSERT_EQ(r.status, exact::Status::kCertified);
  const std::size_t before = exact::FormCheckFailures();
  const std::vector<exact::Form> forms = exact::Forms(r, ".");
  ASSERT_EQ(forms.size(), 4u);
  EXPECT_EQ(exact::FormCheckFailures(), before);
  EXPECT_NE(Ascii(forms[2]).find("RootOf("), std::string::npos) << Ascii(forms[2]);

  exact::forms::Source source;
  ASSERT_TRUE(exact::forms::ReadSource(exact::Solve({"0", "0", "1", "-3", "1"}, "."), source));
  EXPECT_EQ(exact::forms::Locate("(3 + sqrt(5))/2", source, 1 << 12), 1);
  EXPECT_EQ(exact::forms::Locate("(3 + sqrt(5))/2 + 1e-30", source, 1 << 12), exact::forms::kOutside);
  EXPECT_EQ(exact::forms::Locate("(3 + sqrt(5)/2", source, 1 << 12), exact::forms::kUndecided);
  // No precision allowed that could decide.
  EXPECT_EQ(exact::forms::Locate("(3 + sqrt(5))/2", source, 16), exact::forms::kUndecided);
}

// Radicands past a word, whose primes all lie above the trial divisions:
// their power-th powers still come out where they can be split, and what
// cannot be split stays whole (less simplified, still exact).
TEST(SplitPower, RadicandsPastAWord) {
  struct Row {
    const char* n;
    int power;
    const char* k;
    const char* rest;
  };
  const Row rows[] = {
      // 1048573^2 * 36028797018963971 (95 bits): the small prime's square.
      {"39613854583865253525488402459", 2, "1048573", "36028797018963971"},
      // 140737488355333^2: a perfect square of a 47-bit prime.
      {"19807040628567491773269540889", 2, "140737488355333", "1"},
      // 140737488355333 * 140737488355337: squarefree, whether split or not.
      {"19807040628568054723222962221", 2, "1", "19807040628568054723222962221"},
      // 1048573^3 * 34359738421 (95 bits) for a cube root.
      {"39613741308822494052732631657", 3, "1048573", "34359738421"},
      // The same for a square root: one 1048573 is left inside.
      {"39613741308822494052732631657", 2, "1048573", "36028693995323233"},
      // 2^89 + 69, a prime of 90 bits.
      {"618970019642690137449562141", 2, "1", "618970019642690137449562141"},
  };
  for (const Row& row : rows) {
    exact::forms::Z n, k, rest, want_k, want_rest;
    fmpz_set_str(n.v, row.n, 10);
    fmpz_set_str(want_k.v, row.k, 10);
    fmpz_set_str(want_rest.v, row.rest, 10);
    exact::forms::SplitPower(n.v, row.power, k.v, rest.v);
    EXPECT_TRUE(fmpz_equal(k.v, want_k.v)) << row.n;
    EXPECT_TRUE(fmpz_equal(rest.v, want_rest.v)) << row.n;
  }
}

// Words are split with primes below a root of what is left and the rest
// told by one perfect-power test: the same k and rest as FLINT's complete
// factorisation, on a table of words where that shortcut could go wrong
// (a large prime's power, what is left past the trial primes, powers near
// 2^64) and on random words of every size.
TEST(SplitPower, WordsAgreeWithFullFactoring) {
  const auto expected = [](const fmpz_t n, int power, fmpz_t k, fmpz_t rest) {
    fmpz_factor_t f;
    fmpz_factor_init(f);
    fmpz_factor(f, n);
    fmpz_one(k);
    fmpz_one(rest);
    exact::forms::Z pk;
    for (slong j = 0; j < f->num; ++j) {
      fmpz_pow_ui(pk.v, f->p + j, f->exp[j] / static_cast<ulong>(power));
      fmpz_mul(k, k, pk.v);
      fmpz_pow_ui(pk.v, f->p + j, f->exp[j] % static_cast<ulong>(power));
      fmpz_mul(rest, rest, pk.v);
    }
    fmpz_factor_clear(f);
  };
  std::vector<std::pair<ulong, int>> rows = {
      {1, 2}, {2, 2}, {4, 2}, {8, 3}, {16, 4}, {48, 4},
      {1000003ULL * 1000003ULL, 2},                // a prime's square past the cube root
      {2ULL * 1000003ULL * 1000003ULL, 2},         // the same after a small prime
      {1000003ULL * 1000003ULL * 1000033ULL, 2},   // past the trial primes: factored whole
      {1000003ULL * 1000033ULL, 2},                // two large primes, squarefree
      {2097143ULL * 2097143ULL * 2097143ULL, 3},   // a 21-bit prime's cube near 2^63
      {2097143ULL * 2097143ULL * 2097143ULL, 2},
      {65521ULL * 65521ULL * 65521ULL * 65521ULL, 4},  // near 2^64
      {65521ULL * 65521ULL * 65521ULL * 65521ULL, 3},
      {27449ULL * 27449ULL * 27449ULL, 3},         // the last trial prime
      {27457ULL * 27457ULL * 27457ULL, 3},         // the first prime past it
      {27457ULL * 27457ULL * 27479ULL, 2},
      {18446744073709551557ULL, 2},                // the largest prime word
      {18446744073709551615ULL, 2}, {18446744073709551615ULL, 3},
  };
  std::mt19937_64 rng(7);
  for (int i = 0; i < 3000; ++i) {
    const ulong n = (rng() >> (rng() % 64)) | 1;
    rows.emplace_back(n, 2 + i % 3);
    // A random square, cube or fourth power times a random cofactor.
    const ulong b = (rng() >> (48 + rng() % 16)) | 2;
    const ulong c = rng() >> (40 + rng() % 24);
    ulong m = 1;
    bool fits = true;
    for (int e = 0; e < 2 + i % 3; ++e) fits = fits && !__builtin_mul_overflow(m, b, &m);
    if (fits && !__builtin_mul_overflow(m, c | 1, &m)) rows.emplace_back(m, 2 + i % 3);
  }
  for (const auto& [word, power] : rows) {
    exact::forms::Z n, k, rest, want_k, want_rest;
    fmpz_set_ui(n.v, word);
    expected(n.v, power, want_k.v, want_rest.v);
    exact::forms::SplitPower(n.v, power, k.v, rest.v);
    EXPECT_TRUE(fmpz_equal(k.v, want_k.v)) << word << " power " << power;
    EXPECT_TRUE(fmpz_equal(rest.v, want_rest.v)) << word << " power " << power;
  }
}

// Code points, counted eight bytes at a time: letters of one to four
// bytes on either side of each eight-byte step, and the tail after it.
TEST(FormTexts, LengthCountsCodePoints) {
  const struct {
    std::string text;
    std::size_t length;
  } rows[] = {
      {"", 0},
      {"abcdefgh", 8},
      {"abcdefg√", 8},             // a 3-byte letter across the step
      {"√√√√√√√√", 8},
      {"x = (3 + √5)/2 ≈ 2,618", 22},
      {"ééééééééé", 9},
      {"\xF0\x9D\x9C\x8B + 1234567", 11},  // a 4-byte letter
      {std::string(601, 'x'), 601},
  };
  for (const auto& row : rows) EXPECT_EQ(exact::forms::Length(row.text), row.length) << row.text;
}

// A call read again (the same text at the same precision) gives the very
// ball a first reading gives, on a thread that has read nothing: the four
// roots of a quartic share their radicals. The name and the precision are
// part of what is kept, and a call kept from a shallow text still fails
// inside one nested past the limit.
TEST(Evaluate, CallsReadAgainGiveTheSameBalls) {
  const std::string ferrari =
      "-1/4 + (-sqrt((3 + 16*sqrt(3)*cos(acos(3*sqrt(3)/16)/3))/12) + i*sqrt((-3 + 8*sqrt(3)*cos(acos(3*sqrt(3)/16)/3))/6 - 1/(4*sqrt((3 + 16*sqrt(3)*cos(acos(3*sqrt(3)/16)/3))/12))))/2";
  const std::string call = "sqrt(12345678901234)";
  const auto nested = [&](int n) { return std::string(n, '(') + call + std::string(n, ')'); };
  const std::vector<std::pair<std::string, slong>> reads = {
      {ferrari, 128}, {ferrari, 128}, {ferrari, 1024}, {"cbrt(12345678901234)", 128},
      {call, 128},    {nested(198), 128}, {nested(199), 128},
  };
  // Each text read first on a fresh thread, then here one after another.
  std::vector<exact::forms::Acb> cold(reads.size());
  std::vector<int> cold_ok(reads.size());
  for (std::size_t j = 0; j < reads.size(); ++j) {
    std::thread([&, j] {
      cold_ok[j] = exact::forms::Evaluate(reads[j].first, reads[j].second, cold[j].v);
      exact::ReleaseThreadCaches();
    }).join();
  }
  for (std::size_t j = 0; j < reads.size(); ++j) {
    exact::forms::Acb warm;
    const bool ok = exact::forms::Evaluate(reads[j].first, reads[j].second, warm.v);
    ASSERT_EQ(ok, static_cast<bool>(cold_ok[j])) << reads[j].first;
    if (ok) {
      EXPECT_TRUE(acb_equal(warm.v, cold[j].v)) << reads[j].first << " at " << reads[j].second;
    }
  }
  EXPECT_TRUE(cold_ok[5]);
  EXPECT_FALSE(cold_ok[6]);
  // A precision's own ball: 1024 bits are far narrower than 128.
  EXPECT_LT(mag_cmp_2exp_si(arb_radref(acb_realref(cold[2].v)), -900), 0);
  // cbrt and sqrt of one argument: about 23112 and 3513642.
  EXPECT_TRUE(arf_cmp_si(arb_midref(acb_realref(cold[3].v)), 30000) < 0);
  EXPECT_TRUE(arf_cmp_si(arb_midref(acb_realref(cold[4].v)), 3000000) > 0);
}

// The depressed form in integers against FLINT's own composition of the
// monic polynomial with y + shift: negative and even leads, zero terms,
// coefficients past a word, degrees 2 to 4.
TEST(Depress, AgreesWithComposition) {
  const std::vector<std::vector<const char*>> polys = {
      {"1", "0", "0", "0", "1"},  // coefficients from the constant up
      {"-3", "7", "0", "-2", "6"},
      {"5", "-1", "4", "2", "-8"},
      {"0", "0", "0", "3", "-12"},
      {"123456789012345678901234567890", "-98765432109876543210", "3", "-7", "1000000000000000000007"},
      {"1", "1", "1", "-2"},
      {"-4", "9", "-6", "27"},
      {"3", "-5", "-10"},
  };
  for (const auto& coefficients : polys) {
    exact::forms::ZPoly f;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
      exact::forms::Z c;
      fmpz_set_str(c.v, coefficients[k], 10);
      fmpz_poly_set_coeff_fmpz(f.v, static_cast<slong>(k), c.v);
    }
    const slong n = fmpz_poly_degree(f.v);
    exact::forms::Q shift;
    std::vector<exact::forms::Q> g;
    exact::forms::Depress(f.v, shift, g);
    exact::forms::QPoly monic, line, shifted;
    fmpq_poly_set_fmpz_poly(monic.v, f.v);
    fmpq_poly_make_monic(monic.v, monic.v);
    exact::forms::Q c, want_shift, coefficient;
    fmpq_poly_get_coeff_fmpq(c.v, monic.v, n - 1);
    fmpq_div_fmpz(want_shift.v, c.v, exact::forms::Z(-n).v);
    EXPECT_TRUE(fmpq_equal(shift.v, want_shift.v)) << coefficients[0];
    fmpq_poly_set_coeff_fmpq(line.v, 0, want_shift.v);
    fmpq_poly_set_coeff_si(line.v, 1, 1);
    fmpq_poly_compose(shifted.v, monic.v, line.v);
    ASSERT_EQ(g.size(), static_cast<std::size_t>(n + 1));
    for (slong k = 0; k <= n; ++k) {
      fmpq_poly_get_coeff_fmpq(coefficient.v, shifted.v, k);
      EXPECT_TRUE(fmpq_equal(g[static_cast<std::size_t>(k)].v, coefficient.v)) << coefficients[0] << " y^" << k;
    }
  }
}

// Such a radicand's form on several threads at once gives the same text on
// each, and leaves no file behind (a factoring that kept its relations in
// a file of the current directory, named alike on every thread, crashed
// the batch's workers).
TEST(FormsOnThreads, SameTextsAndNoFiles) {
  const exact::Result r = exact::Solve({"0", "0", "1", "0", "-39613854583865253525488402459"}, ".");
  const std::vector<std::string> want = {"-1048573√36028797018963971",
                                         "1048573√36028797018963971"};
  const auto before = std::distance(std::filesystem::directory_iterator("."),
                                    std::filesystem::directory_iterator());
  // Each thread's texts of every round, one after the other.
  std::vector<std::vector<std::string>> got(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < got.size(); ++t) {
    threads.emplace_back([&r, &got, t] {
      for (int i = 0; i < 20; ++i) {
        for (const exact::Form& f : exact::Forms(r, ".")) got[t].push_back(Text(f));
      }
      exact::ReleaseThreadCaches();
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<std::string> rounds;
  for (int i = 0; i < 20; ++i) rounds.insert(rounds.end(), want.begin(), want.end());
  for (const auto& texts : got) EXPECT_EQ(texts, rounds);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            before);
}

INSTANTIATE_TEST_SUITE_P(Table, FormCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });


// Two cube roots of a + b√m are one term exactly when their radicands,
// cube factors taken out, are the same; √(√5) and ∜5 share an ASCII text,
// so they are one term too.
TEST(LikeTerms, RootsMergeExactlyWhenTheirTextsAgree) {
  namespace f = exact::forms;
  const auto surd = [](slong a, slong b, slong m) {
    f::Surd s;
    s.a = f::Int(a);
    s.b = f::Int(b);
    fmpz_set_si(s.m.v, m);
    return s;
  };
  struct Row {
    f::Surd x, y;
    const char* text;
  };
  const Row rows[] = {
      {surd(1, 1, 5), surd(1, 1, 5), "2∛(1 + √5)"},
      {surd(8, 8, 5), surd(1, 1, 5), "3∛(1 + √5)"},                // 2∛(1 + √5) + ∛(1 + √5)
      {surd(2, 1, 5), surd(1, 1, 5), "∛(2 + √5) + ∛(1 + √5)"},     // the rationals differ
      {surd(1, 2, 5), surd(1, 1, 5), "∛(1 + 2√5) + ∛(1 + √5)"},    // the surds' coefficients
      {surd(1, 1, 7), surd(1, 1, 5), "∛(1 + √7) + ∛(1 + √5)"},     // the surds
      {surd(1, -1, 5), surd(-1, 1, 5), "0"},                       // ∛(1 - √5) = -∛(-1 + √5)
  };
  for (const Row& row : rows) {
    EXPECT_EQ(f::Render(f::Sum(f::CbrtOf(row.x), f::CbrtOf(row.y)), f::Style::kText, "."), row.text) << row.text;
  }
  auto nested = std::make_shared<f::Atom>();
  nested->kind = f::Atom::kSqrt;
  nested->arg = f::Single(f::SqrtOf(f::Int(5)));
  const f::Lin fourth = f::SqrtOf(surd(0, 1, 5));  // ∜5
  const f::Lin both = f::Sum(fourth, f::Single(f::Term{f::Int(1), false, {nested}}));
  EXPECT_EQ(both.terms.size(), 1u);
  EXPECT_EQ(f::Render(both, f::Style::kAscii, "."), "2*sqrt(sqrt(5))");
}

}  // namespace
