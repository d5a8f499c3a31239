#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "errors.h"
#include "exact_text.h"
#include "fp.h"
#include "number_text.h"
#include "result_text.h"
#include "show.h"
#include "solution.h"
#include "solve_texts.h"
#include "text_window.h"

using namespace command;
using namespace solvers;

namespace {

using command::Solution;
using command::Texts;

class SolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(",");
    ResetFloatState();
  }
  void TearDown() override { SetDecimalSeparator("."); }
};

// One equation of each kind and a fault at each place a run can stop: the
// texts the console prints from the value must be those Show writes.
const Texts kRuns[] = {
    {"", "1", "2", "3", "4"},                   // A missing
    {"1", "2", "-", "3", "4"},                  // C missing
    {"1", "2", "x", "3", "4"},                  // no number
    {"1", "2", "3", "4", "1e400"},              // a coefficient overflows
    {"0", "0", "0", "0", "0"},                  // every number
    {"0", "0", "0", "0", "5"},                  // none
    {"0", "0", "0", "2", "-3"},                 // linear
    {"0", "0", "0", "1e-300", "1e300"},         // the linear root overflows
    {"0", "0", "1", "-3", "2"},                 // quadratic
    {"0", "0", "3", "-1e200", "0"},             // its residuals overflow
    {"0", "1", "-6", "11", "-6"},               // cubic
    {"1", "0", "-5", "0", "4"},                 // biquadratic
    {"1", "-10", "35", "-50", "24"},            // general quartic
    {"1", "-1e90", "0", "0", "0"},              // the first method overflows
    {"1e293", "0", "-1,5e308", "8e300", "0"},   // the first block's residuals
    {"1e293", "0", "-1,6e308", "6,4e300", "-6,4e292"},  // the second block's
};

TEST_F(SolutionTest, TheShownTextsAreWhatShowWritesOnAFreshWindow) {
  for (const Texts& texts : kRuns) {
    const Solution solution = command::Solve(texts);
    TextWindow window(texts);
    try {
      command::Show(solution, window);
      EXPECT_FALSE(solution.fault) << texts[0] << " " << texts[1];
    } catch (const std::exception& error) {
      ASSERT_TRUE(solution.fault);
      EXPECT_EQ(ErrorMessage(error), solution.fault->Message());
    }
    ResetFloatState();
    for (int edit = 6; edit <= 13; ++edit) {
      EXPECT_EQ(command::ShownEditText(solution, edit), window.edits[edit])
          << "Edit" << edit << " of " << texts[0] << " " << texts[1] << " " << texts[2];
    }
    for (int label = 7; label <= 16; ++label) {
      EXPECT_EQ(command::ShownLabel(solution, label), window.labels[label])
          << "Label" << label << " of " << texts[0] << " " << texts[1] << " " << texts[2];
    }
    EXPECT_EQ(command::ReportText(solution), window.labels[17]) << texts[0] << " " << texts[1];
    EXPECT_EQ(solution.missing != 0, window.message.has_value());
    EXPECT_EQ(solution.missing, window.focus);
  }
}

TEST_F(SolutionTest, AFaultKeepsWhatWasComputedBeforeIt) {
  struct Case {
    Texts texts;
    bool accepted;    // the case was chosen
    int blocks;       // blocks with roots
    bool residuals;   // the last of them has its residuals
  };
  const Case cases[] = {
      {{"1", "2", "x", "3", "4"}, false, 0, false},
      {{"0", "0", "0", "1e-300", "1e300"}, true, 0, false},
      {{"0", "0", "3", "-1e200", "0"}, true, 1, false},
      {{"1", "-1e90", "0", "0", "0"}, true, 0, false},
      {{"1e293", "0", "-1,5e308", "8e300", "0"}, true, 1, false},
      {{"1e293", "0", "-1,6e308", "6,4e300", "-6,4e292"}, true, 2, false},
  };
  for (const Case& c : cases) {
    const Solution s = command::Solve(c.texts);
    ASSERT_TRUE(s.fault) << c.texts[0];
    EXPECT_EQ(s.kind.has_value(), c.accepted) << c.texts[0];
    EXPECT_EQ(s.block_count, c.blocks) << c.texts[0];
    if (c.blocks > 0) {
      EXPECT_EQ(s.blocks[c.blocks - 1].has_residuals, c.residuals) << c.texts[0];
      EXPECT_TRUE(s.blocks[0].has_residuals || c.blocks == 1) << c.texts[0];
    }
  }
}

TEST_F(SolutionTest, AConversionErrorKeepsItsTextWholeNulIncluded) {
  const std::string text("2\0" "5", 3);
  const Solution s = command::Solve({"1", "2", text, "4", "5"});
  ASSERT_TRUE(s.fault);
  EXPECT_EQ(s.fault->kind, command::Fault::Kind::kConversion);
  EXPECT_EQ(s.fault->text, text);
  const std::string message = "'" + text + "' is not a valid floating point value";
  EXPECT_EQ(s.fault->Message(), message);
  // The message the window's error handler shows, from the raised error.
  try {
    s.fault->Raise();
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_EQ(ErrorMessage(error), message);
  }
}

// Everything a front end reads of a Solution, as one text.
std::string Everything(const Solution& s) {
  std::string text = ResultText(s) + "|" + std::to_string(s.missing) + "|" +
                     (s.kind ? std::to_string(static_cast<int>(*s.kind)) : "-") + "|" +
                     (s.fault ? s.fault->Message() : "-") + "|" + std::to_string(s.block_count);
  for (int edit = 6; edit <= 13; ++edit) text += "|" + command::ShownEditText(s, edit);
  for (int label = 7; label <= 16; ++label) text += std::string("|") + command::ShownLabel(s, label);
  for (int b = 0; b < s.block_count; ++b) {
    text += "|" + std::to_string(s.blocks[b].has_residuals);
    for (int i = 0; i < s.blocks[b].count; ++i) {
      text += "|" + FormatReal(s.blocks[b].roots[i].Re) + FormatReal(s.blocks[b].residuals[i].Im);
    }
  }
  return text;
}

// Solved in the room of the last run's Solution (as a batch does), every
// run is what it is alone: nothing of a general quartic reaches the next.
TEST_F(SolutionTest, ASolveInTheRoomOfAnotherKeepsNothingOfIt) {
  const Texts quartic = {"1", "-10", "35", "-50", "24,5"};
  for (const Texts& texts : kRuns) {
    Solution room = command::Solve(quartic);
    ResetFloatState();
    const Solution reused = command::Solve(texts, std::move(room));
    ResetFloatState();
    const Solution alone = command::Solve(texts);
    ResetFloatState();
    EXPECT_EQ(Everything(reused), Everything(alone)) << texts[0] << " " << texts[1];
  }
}

// A batch solves every line in the one Solution: after a quartic with all
// its residuals, after a fault and after a constant's answer, each run is
// what a fresh solve gives.
TEST_F(SolutionTest, SolvingAgainInPlaceKeepsNothingOfTheRunBefore) {
  const Texts before[] = {{"1", "-10", "35", "-50", "24,5"},
                          {"1e293", "0", "-1,6e308", "6,4e300", "-6,4e292"},
                          {"0", "0", "0", "0", "5"}};
  for (const Texts& first : before) {
    for (const Texts& texts : kRuns) {
      for (bool lean : {false, true}) {
        Solution s = command::Solve(first);
        ResetFloatState();
        s.texts = texts;
        command::SolveAgain(s, !lean, !lean);
        ResetFloatState();
        const Solution alone = command::Solve(texts, Solution(), !lean, !lean);
        ResetFloatState();
        EXPECT_EQ(Everything(s), Everything(alone))
            << first[0] << " then " << texts[0] << " " << texts[1];
        EXPECT_EQ(s.with_texts, !lean);
      }
    }
  }
}

// The copy holds only what this solve wrote: a quartic whose first method
// overflowed has no heading of its own, whatever the window still shows
// from the equation before; without a kept solve, the coefficients alone.
TEST_F(SolutionTest, TheCopiedTextHoldsOnlyThisSolvesResults) {
  const std::string coefficients =
      "Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0\n"
      "A = 1\nB = -1e90\nC = 0\nD = 0\nE = 0\n";
  const Texts texts = {"1", "-1e90", "0", "0", "0"};
  const Solution faulted = command::Solve(texts);
  ResetFloatState();
  EXPECT_EQ(ResultText(faulted), "");
  EXPECT_EQ(CopiedResultText(texts, &faulted, nullptr), coefficients);
  EXPECT_EQ(CopiedResultText(texts, nullptr, nullptr), coefficients);

  // The second block's residuals overflow: the first block and its section.
  const Solution second = command::Solve({"1e293", "0", "-1,6e308", "6,4e300", "-6,4e292"});
  ResetFloatState();
  const std::string text = ResultText(second);
  EXPECT_EQ(text.rfind("Cпособом разложения на 2 квадратных уравнения\nx1 = ", 0), 0u) << text;
  EXPECT_NE(text.find("Решение способом Декарта-Эйлера\nx1 = "), std::string::npos) << text;
  EXPECT_NE(text.find("\n\nПогрешность способа разложения\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Погрешность способа Декарта-Эйлера"), std::string::npos) << text;
}

}  // namespace

namespace {

// The roots, faults and blocks of a Solution, to the bit, without the
// residuals.
std::string RootsAndFault(const Solution& s) {
  std::string text = std::to_string(s.missing) + "|" +
                     (s.kind ? std::to_string(static_cast<int>(*s.kind)) : "-") + "|" +
                     (s.fault ? s.fault->Message() : "-") + "|" + s.answer + "|" +
                     std::to_string(s.block_count);
  for (int b = 0; b < s.block_count; ++b) {
    text += "|" + std::to_string(static_cast<int>(s.blocks[b].method));
    for (int i = 0; i < s.blocks[b].count; ++i) {
      char bits[48];
      std::snprintf(bits, sizeof bits, "|%a,%a", s.blocks[b].roots[i].Re, s.blocks[b].roots[i].Im);
      text += bits;
    }
  }
  return text;
}

}  // namespace

// A batch that shows no residuals leaves out those that cannot fault; the
// ones that do fault must still end the run where they would. The last two
// overflow in their residuals: one with small coefficients and a root far
// beyond 2^200, one with small roots and coefficients beyond 2^100.
TEST_F(SolutionTest, WithoutResidualsTheRootsAndFaultsStayTheSame) {
  std::vector<Texts> runs(std::begin(kRuns), std::end(kRuns));
  const Texts big_root = {"0", "0", "1e-277", "1e30", "1"};
  const Texts big_coefficients = {"1e250", "-1e270", "1e260", "1e250", "1"};
  runs.push_back(big_root);
  runs.push_back(big_coefficients);
  for (const Texts& texts : runs) {
    const Solution full = command::Solve(texts);
    ResetFloatState();
    const Solution lean = command::Solve(texts, Solution(), false, false);
    ResetFloatState();
    EXPECT_EQ(RootsAndFault(lean), RootsAndFault(full)) << texts[0] << " " << texts[1];
    for (int b = 0; b < lean.block_count; ++b) {
      if (!lean.blocks[b].has_residuals) continue;
      for (int i = 0; i < lean.blocks[b].count; ++i) {
        EXPECT_EQ(FormatReal(lean.blocks[b].residuals[i].Re),
                  FormatReal(full.blocks[b].residuals[i].Re));
      }
    }
    // Of a general quartic with small roots nothing is computed.
    if (texts == Texts{"1", "-10", "35", "-50", "24"}) {
      EXPECT_FALSE(lean.blocks[0].has_residuals || lean.blocks[1].has_residuals);
    }
    if (texts == big_root || texts == big_coefficients) {
      EXPECT_TRUE(full.fault && full.block_count == 1 && !full.blocks[0].has_residuals)
          << texts[0] << ": meant to overflow in its residuals";
    }
  }
}

// Flags left by other code, on either unit, never decide which fault a run
// reports: a coefficient beyond the double range is an overflow, not a
// division by zero.
TEST_F(SolutionTest, FlagsOfEitherUnitAreClearedWhenARunStarts) {
  for (int unit = 0; unit < 2; ++unit) {
    if (unit == 0) {
      volatile long double zero = 0;
      volatile long double quotient = 1.0L / zero;  // the x87 flags only
      (void)quotient;
    } else {
      volatile double zero = 0;
      volatile double quotient = 1.0 / zero;  // the SSE flags only
      (void)quotient;
    }
    ASSERT_TRUE(std::fetestexcept(FE_DIVBYZERO)) << unit;
    const Solution s = command::Solve({"1e400", "1", "1", "1", "1"}, Solution(), false, false);
    ASSERT_TRUE(s.fault) << unit;
    EXPECT_EQ(s.fault->float_kind, FloatError::Kind::Overflow) << unit;
    ResetFloatState();
  }
}
