/*
 * Checks the texts made from exact solutions: single decimals, the section of exact roots, the
 * tooltip of a root box and the copied result. The coefficients go in as typed strings, so the
 * exact solver works on the decimals themselves and not on their doubles. The fixture sets a comma
 * as the separator for each test, since the expected texts are written with it.
 */
#include <gtest/gtest.h>

#include "exact_text.h"
#include "number_text.h"
#include "solution.h"
#include "solve_texts.h"

using namespace command;
using namespace solvers;

namespace {

class ExactTextTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
  // The separator outlives a test, so it goes back to the point for whatever runs next in the
  // process.
  void TearDown() override { SetDecimalSeparator("."); }

  // Inside the tests this name hides command::Solve, which is why the copied-text test has to
  // qualify that call.
  static exact::Result Solve(const std::array<std::string, 5>& texts) {
    return exact::Solve(texts, ",");
  }
};

TEST_F(ExactTextTest, DecimalsInTheWindowsNumberFormat) {
  struct Row {
    bool negative;
    const char* digits;
    std::int64_t exponent;
    const char* text;
  };
  // The exponent belongs to the first digit: "12345" with 2 is 1,2345 times 100, so 123,45.
  // Exponents -4 to 14 give plain notation; -5 and 15 already switch to E.
  const Row rows[] = {
      {false, "0", 0, "0"},
      {false, "2", 0, "2"},
      {true, "15", 0, "-1,5"},
      {false, "2001", 0, "2,001"},
      {false, "1", 2, "100"},
      {false, "12345", 2, "123,45"},
      {false, "1", -4, "0,0001"},            // the smallest without an exponent
      {false, "99999999999999999", -5, "9,9999999999999999E-5"},
      {false, "123456789012345", 14, "123456789012345"},  // below 1e15
      {false, "1", 15, "1E15"},
      {true, "10000000000000001", 400, "-1,0000000000000001E400"},
      {false, "1", -400, "1E-400"},
  };
  for (const Row& row : rows) {
    exact::Decimal d;
    d.negative = row.negative;
    d.digits = row.digits;
    d.exponent = row.exponent;
    EXPECT_EQ(FormatDecimal(d), row.text) << row.digits << "e" << row.exponent;
  }
}

TEST_F(ExactTextTest, SectionListsEachDistinctRootWithItsMultiplicity) {
  struct Row {
    std::array<std::string, 5> texts;
    const char* section;
  };
  // The first row is (x - 1)^4 expanded, so its single root appears once with multiplicity 4; a
  // simple root shows no multiplicity.
  const Row rows[] = {
      {{"1", "-4", "6", "-4", "1"}, "Точные корни\nx1 = 1, кратность 4\n"},
      {{"0", "0", "1", "0", "1"}, "Точные корни\nx1 = 0 +i*  1\nx2 = 0 +i*  -1\n"},
      {{"0", "0", "0", "3", "1"},
       "Точные корни\nx1 = -1/3 ≈ -0,33333333333333333\n"},
      // A closed form before the digits; none where it would only repeat them.
      {{"0", "0", "1", "-3", "1"},
       "Точные корни\nx1 = (3 - √5)/2 ≈ 0,38196601125010515\n"
       "x2 = (3 + √5)/2 ≈ 2,6180339887498948\n"},
      // Its radicals would pass the length a quartic's form may have.
      {{"1", "-5", "-5", "-4", "3"},
       "Точные корни\nx1 = 0,42926990645865663\nx2 = 5,9406855779327807\n"
       "x3 = -0,68497774219571864 +i*  0,84095386409025101\n"
       "x4 = -0,68497774219571864 +i*  -0,84095386409025101\n"},
      {{"0", "0", "0", "0", "0"}, "Точные корни\nЛюбое число является решением уравнения\n"},
      {{"0", "0", "0", "0", "5"}, "Точные корни\nДанное уравнение не имеет решений\n"},
      // Typed as decimals this is (x - 2)^3 (x - 2,006) exactly; its doubles
      // are not, and have four simple roots.
      {{"1", "-8,006", "24,036", "-32,072", "16,048"},
       "Точные корни\nx1 = 2, кратность 3\nx2 = 2,006\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(ExactRootsText(Solve(row.texts)), row.section);

  // A coefficient of thousands of digits is not worked on: the section says
  // so instead of listing nothing.
  const std::string long_text = "1," + std::string(5000, '3');
  EXPECT_EQ(ExactRootsText(Solve({"0", "0", "0", long_text, "1"})),
            "Точные корни\nКоэффициенты слишком длинные для точного решения\n");
}

TEST_F(ExactTextTest, TooltipNamesTheNearestRootAndTheBoxsError) {
  const exact::Result result = Solve({"1", "-4", "6", "-4", "1"});
  // The last two arguments are the box's real and imaginary parts. Here the error is |1,0001 - 1|
  // / 1 = 0,0001; in the next check the imaginary part alone gives 1,5E-9.
  EXPECT_EQ(ExactTooltip(result, 1.0001, 0),
            "Точный корень: 1\nКратность: 4\nОтносительная погрешность: 0,0001");
  EXPECT_EQ(ExactTooltip(result, 1, 1.5e-9),
            "Точный корень: 1\nКратность: 4\nОтносительная погрешность: 1,5E-9");
  const exact::Result with_zero = Solve({"0", "0", "1", "-1", "0"});  // roots 0 and 1
  // An error relative to a root of 0 would divide by zero, so the distance itself, 2,5E-20, is
  // expected as an absolute error.
  EXPECT_EQ(ExactTooltip(with_zero, 2.5e-20, 0),
            "Точный корень: 0\nАбсолютная погрешность: 2,5E-20");
  // With no root to compare against, the tooltip is empty.
  EXPECT_EQ(ExactTooltip(Solve({"0", "0", "0", "0", "5"}), 1, 0), "");
}

TEST_F(ExactTextTest, CopiedTextHoldsTheEquationTheBlocksTheReportAndTheExactRoots) {
  const std::array<std::string, 5> texts = {"0", "0", "1", "-3", "2"};
  const command::Solution solution = command::Solve(texts);
  const exact::Result result = Solve(texts);
  // The roots of x^2 - 3x + 2 come as 2, 1 in the solver's block but as 1, 2 in the exact section,
  // so the two parts keep their own order. Both roots fit exactly (4 - 6 + 2 = 0 and 1 - 3 + 2 =
  // 0), hence the zero residuals.
  EXPECT_EQ(CopiedResultText(texts, &solution, &result),
            "Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0\n"
            "A = 0\nB = 0\nC = 1\nD = -3\nE = 2\n"
            "\n"
            "Решение квадратного уравнения С*x^2+D*x+E=0\n"
            "x1 = 2\nx2 = 1\n"
            "\n"
            "Погрешность решения квадратного уравнения\n"
            "0 +i* 0\n0 +i* 0\n"
            "\n"
            "Точные корни\nx1 = 1\nx2 = 2\n");
}

}  // namespace
