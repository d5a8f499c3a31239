#include "solve_equation.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "fake_window.h"
#include "format_root.h"
#include "fp.h"
#include "number_text.h"
#include "residual.h"
#include "solvers.h"

using namespace command;
using namespace solvers;

namespace {

using Log = std::vector<std::string>;

// The texts the user sees.
const std::string kAnyNumber = "Любое число является решением уравнения";
const std::string kNoSolution = "Данное уравнение не имеет решений";
const std::string kLinear = "Решение линейного уравнения:";
const std::string kQuadratic = "Решение квадратного уравнения С*x^2+D*x+E=0";
const std::string kCubic = "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0";
const std::string kBiquadratic = "Решение биквадратного уравнения";
const std::string kFactoring = "Cпособом разложения на 2 квадратных уравнения";
const std::string kDescartesEuler = "Решение способом Декарта-Эйлера";
const std::string kQuadraticReport = "Погрешность решения квадратного уравнения";
const std::string kCubicReport = "Погрешность решения кубического уравнения";
const std::string kBiquadraticReport = "Погрешность решения биквадратного уравнения";
const std::string kFactoringReport = "Погрешность способа разложения";
const std::string kDescartesEulerReport = "Погрешность способа Декарта-Эйлера";

// The five coefficient texts, A to E, as typed.
struct Texts {
  std::string A, B, C, D, E;
};

std::string SetEdit(int edit, const std::string& text) {
  return FakeWindow::SetLine(FakeWindow::EditName(edit), text);
}

std::string SetLabel(int label, const std::string& text) {
  return FakeWindow::SetLine(FakeWindow::LabelName(label), text);
}

void Add(Log& log, const Log& more) { log.insert(log.end(), more.begin(), more.end()); }

Log RootLabels(int first, int last) {
  Log log;
  for (int label = first; label <= last; ++label) {
    log.push_back(SetLabel(label, "x" + std::to_string(label - first + 1) + " = "));
  }
  return log;
}

Log EmptiedLabels(int first, int last) {
  Log log;
  for (int label = first; label <= last; ++label) log.push_back(SetLabel(label, ""));
  return log;
}

// A number as FormatReal writes it with "," as the separator.
double Number(std::string text) {
  for (char& ch : text) {
    if (ch == ',') ch = '.';
  }
  return std::stod(text);
}

std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines(1);
  for (char ch : report) {
    EXPECT_NE(ch, '\n');
    if (ch == '\r') {
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

// What the command must write for a quartic, worked out from the solvers
// themselves so that last-bit rounding needs no hand-typed texts. Each
// builder appends as it goes: when a step faults, the log holds exactly the
// writes that come before the fault, and the fault propagates.
struct Quartic {
  double A, B, C, D, E;

  std::vector<Root> Residuals(const Root (&x)[4]) const {
    std::vector<Root> r;
    for (const Root& root : x) r.push_back(Residual(root, A, B, C, D, E));
    return r;
  }

  void WriteRoots(Log& log, int first, const Root (&x)[4]) const {
    for (int i = 0; i < 4; ++i) log.push_back(SetEdit(first + i, FormatRoot(x[i])));
  }

  // The general case: two blocks, the report in four writes with read-backs.
  void General(Log& log) const {
    Root x[4];
    bool failed = false;
    SolveByFactoring(A, B, C, D, E, x[0], x[1], x[2], x[3], failed);
    if (failed) SolveBiquadratic(A, B, C, D, E, x[0], x[1], x[2], x[3]);
    log.push_back(SetLabel(7, failed ? kBiquadratic : kFactoring));
    WriteRoots(log, 6, x);
    Add(log, RootLabels(8, 11));
    const std::vector<Root> first = Residuals(x);
    std::string report = failed ? kBiquadraticReport : kFactoringReport;
    log.push_back(SetLabel(17, report));
    log.push_back("read Label17");
    report += "\r" + FormatResidualLines(first);
    log.push_back(SetLabel(17, report));

    SolveDescartesEuler(A, B, C, D, E, x[0], x[1], x[2], x[3], failed);
    if (failed) SolveBiquadratic(A, B, C, D, E, x[0], x[1], x[2], x[3]);
    log.push_back(SetLabel(12, failed ? kBiquadratic : kDescartesEuler));
    WriteRoots(log, 10, x);
    Add(log, RootLabels(13, 16));
    const std::vector<Root> second = Residuals(x);
    log.push_back("read Label17");
    report += "\r" + (failed ? kBiquadraticReport : kDescartesEulerReport);
    log.push_back(SetLabel(17, report));
    log.push_back("read Label17");
    report += "\r" + FormatResidualLines(second);
    log.push_back(SetLabel(17, report));
  }

  // q == 0: one block, the report in one write.
  void Biquadratic(Log& log) const {
    Root x[4];
    SolveBiquadratic(A, B, C, D, E, x[0], x[1], x[2], x[3]);
    WriteRoots(log, 6, x);
    log.push_back(SetLabel(7, kBiquadratic));
    Add(log, RootLabels(8, 11));
    Add(log, EmptiedLabels(12, 16));
    log.push_back(SetLabel(17, kBiquadraticReport + "\r" + FormatResidualLines(Residuals(x))));
  }
};

void ExpectedCubic(Log& log, double B, double C, double D, double E) {
  double discriminant;
  Root x1, x2, x3;
  SolveCubic(B, C, D, E, discriminant, x1, x2, x3);
  log.push_back(SetEdit(6, FormatReal(x1.Re)));
  log.push_back(SetEdit(7, FormatRoot(x2)));
  log.push_back(SetEdit(8, FormatRoot(x3)));
  log.push_back(SetLabel(7, kCubic));
  Add(log, RootLabels(8, 10));
  Add(log, EmptiedLabels(11, 16));
  const std::vector<Root> r = {Residual(x1, B, C, D, E), Residual(x2, B, C, D, E),
                               Residual(x3, B, C, D, E)};
  log.push_back(SetLabel(17, kCubicReport + "\r" + FormatResidualLines(r)));
}

void ExpectedQuadratic(Log& log, double C, double D, double E) {
  Root x1, x2;
  SolveQuadratic(C, D, E, x1, x2);
  log.push_back(SetEdit(6, FormatRoot(x1)));
  log.push_back(SetEdit(7, FormatRoot(x2)));
  log.push_back(SetLabel(7, kQuadratic));
  Add(log, RootLabels(8, 9));
  Add(log, EmptiedLabels(10, 16));
  const std::vector<Root> r = {Residual(x1, C, D, E), Residual(x2, C, D, E)};
  log.push_back(SetLabel(17, kQuadraticReport + "\r" + FormatResidualLines(r)));
}

class SolveEquationTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { SetDecimalSeparator("."); }

  // A fresh window, for each row of a table too.
  void Reset() {
    window = FakeWindow();
    SetDecimalSeparator(",");
    ResetFloatState();
    // Every result control starts with a text of its own, so that one the
    // command does not touch is seen to keep it.
    for (int edit = 6; edit <= 13; ++edit) window.edits[edit] = "old " + FakeWindow::EditName(edit);
    for (int label = 1; label <= 17; ++label) {
      window.labels[label] = "old " + FakeWindow::LabelName(label);
    }
    window.visible[17] = false;
  }

  void Type(const Texts& t) {
    window.edits[1] = t.A;
    window.edits[2] = t.B;
    window.edits[3] = t.C;
    window.edits[4] = t.D;
    window.edits[5] = t.E;
  }

  // Runs the command on these texts; the log then holds only this run.
  void Run(const Texts& t) {
    Type(t);
    window.log.clear();
    SolveEquation(window);
  }

  // Runs the command and returns the error of this type it ends with.
  template <class E>
  std::optional<E> RunFailing(const Texts& t) {
    try {
      Run(t);
    } catch (const E& error) {
      return error;
    }
    return std::nullopt;
  }

  FakeWindow window;
};

// --- Step 1: missing coefficients ----------------------------------------

TEST_F(SolveEquationTest, TheFirstMissingCoefficientIsReportedAndGetsTheFocus) {
  struct Case {
    Texts texts;
    std::string message;
    int focus;
  };
  const Case cases[] = {
      {{"", "", "", "", ""}, "Введите коэффициент A", 1},
      {{"-", "1", "", "1", "1"}, "Введите коэффициент A", 1},  // a lone "-" is missing too
      {{"1", "", "", "1", "1"}, "Введите коэффициент B", 2},
      {{"1", "-", "1", "1", "1"}, "Введите коэффициент B", 2},
      {{"1", "2", "", "", ""}, "Введите коэффициент С", 3},
      {{"1", "2", "3", "-", "5"}, "Введите коэффициент D", 4},
      {{"1", "2", "3", "4", ""}, "Введите коэффициент E", 5},
      {{"x", "y", "z", "w", "-"}, "Введите коэффициент E", 5},  // checked before any conversion
  };
  for (const Case& c : cases) {
    Reset();
    Type(c.texts);
    const auto edits_before = window.edits;
    const auto labels_before = window.labels;
    Run(c.texts);
    EXPECT_EQ(window.Effects(),
              (Log{"message " + c.message, "focus Edit" + std::to_string(c.focus)}))
        << c.texts.A << "|" << c.texts.B << "|" << c.texts.C << "|" << c.texts.D << "|"
        << c.texts.E;
    EXPECT_EQ(window.edits, edits_before);
    EXPECT_EQ(window.labels, labels_before);
  }
}

TEST_F(SolveEquationTest, LookAlikeLettersAreTheRightOnes) {
  // The C of the message and of the quadratic heading is the Cyrillic Es
  // U+0421 (D0 A1 in UTF-8); the first method's heading starts with a Latin
  // C followed by a Cyrillic "п".
  Run({"1", "1", "", "1", "1"});
  const std::string message = window.Effects().at(0);
  EXPECT_EQ(message.substr(message.size() - 2), "\xD0\xA1");
  Run({"0", "0", "1", "-3", "2"});
  const std::string heading = window.labels[7];
  EXPECT_EQ(heading.substr(heading.size() - 14), "\xD0\xA1*x^2+D*x+E=0");
  Run({"1", "-11", "41", "-61", "30"});
  EXPECT_EQ(window.labels[7].substr(0, 3), "C\xD0\xBF");
  Run({"0", "1", "-6", "11", "-6"});
  EXPECT_NE(window.labels[7].find(" B*x^3+C*x^2+D*x+E=0"), std::string::npos);
}

TEST_F(SolveEquationTest, ALoneSeparatorOrMinusSeparatorIsZeroNotMissing) {
  Run({"-,", ",", "1", "-3", "2"});
  EXPECT_EQ(window.labels[7], kQuadratic);
  EXPECT_EQ(window.edits[6], "2");
}

// --- Step 2: conversion ---------------------------------------------------

TEST_F(SolveEquationTest, ATextThatIsNoNumberChangesNothing) {
  struct Case {
    Texts texts;
    std::string message;  // of the first bad text in the order A to E
  };
  const Case cases[] = {
      {{"1", "1 000", "1", "1", "1"}, "'1 000' is not a valid floating point value"},
      {{"1", "1 2", "1", "x", "1"}, "'1 2' is not a valid floating point value"},
      {{"1", "1", "0.5", "1", "1"}, "'0.5' is not a valid floating point value"},
      // A is converted and stored before B is looked at.
      {{"abc", "1e500", "1", "1", "1"}, "'abc' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    Reset();
    Type(c.texts);
    const FakeWindow before = window;
    const auto error = RunFailing<ConvertError>(c.texts);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(error->Message(), c.message);
    EXPECT_EQ(window.Effects(), Log{}) << c.message;
    EXPECT_EQ(window.edits, before.edits);
    EXPECT_EQ(window.labels, before.labels);
    EXPECT_EQ(window.focus, before.focus);
  }
}

TEST_F(SolveEquationTest, ACoefficientBeyondTheDoubleRangeOverflowsWhenStored) {
  // The overflow of A's store comes before C is converted.
  for (const Texts& t :
       {Texts{"1e500", "1", "abc", "1", "1"}, Texts{"1", "1", "1", "1", "-1e500"}}) {
    Reset();
    const auto error = RunFailing<FloatError>(t);
    ASSERT_TRUE(error) << t.A;
    EXPECT_EQ(error->What(), FloatError::Kind::Overflow);
    EXPECT_EQ(window.Effects(), Log{});
  }
}

TEST_F(SolveEquationTest, FlagsLeftByOthersDoNotEndTheCommand) {
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  Run({"0", "0", "1", "-3", "2"});
  EXPECT_EQ(window.edits[6], "2");
}

// --- Step 3: the case choice ----------------------------------------------

TEST_F(SolveEquationTest, TheLeadingZerosPickTheCase) {
  struct Case {
    Texts texts;
    std::string heading;  // of Label7
  };
  const Case cases[] = {
      {{"0", "0", "0", "0", "0"}, ""},           {{"0", "0", "0", "1", "0"}, kLinear},
      {{"0", "0", "1", "0", "0"}, kQuadratic},   {{"0", "1", "0", "0", "0"}, kCubic},
      {{"-0", "1", "-6", "11", "-6"}, kCubic},  // a negative zero is zero
      {{"1", "0", "0", "0", "0"}, kBiquadratic}, {{"1", "0", "0", "1", "0"}, kFactoring},
  };
  for (const Case& c : cases) {
    Reset();
    Run(c.texts);
    EXPECT_EQ(window.labels[7], c.heading) << c.texts.A << " " << c.texts.B;
  }
}

TEST_F(SolveEquationTest, TheQuarticTestSeesQUnrounded) {
  // B = 1 + 2^-20 and D = -(1 + 3*2^-20 + 3*2^-40)/8: 8*D + B^3 is 2^-60 in
  // extended precision but 0 in double arithmetic.
  ASSERT_EQ(Store(ParseReal("1,0000009536743164")), 1 + std::ldexp(1.0, -20));
  ASSERT_EQ(Store(ParseReal("-0,12500035762820971")),
            -(1 + 3 * std::ldexp(1.0, -20) + 3 * std::ldexp(1.0, -40)) / 8);
  // q = D/A = 1e-330 is no double, and would be 0 once stored.
  for (const Texts& t : {Texts{"1", "1,0000009536743164", "0", "-0,12500035762820971", "0"},
                         Texts{"1e30", "0", "0", "1e-300", "0"}}) {
    Reset();
    Run(t);
    EXPECT_NE(window.labels[12], "") << t.A;  // the general case fills both blocks
    EXPECT_NE(window.edits[13], "old Edit13") << t.A;
  }
}

TEST_F(SolveEquationTest, TheCommandWritesOnlyResultControls) {
  // Whatever the case, no coefficient box, no fixed label, no focus and no
  // visibility is changed, and a visible report stays visible.
  window.visible[17] = true;
  for (const Texts& t : {Texts{"0", "0", "0", "0", "0"}, Texts{"0", "0", "0", "2", "1"},
                         Texts{"0", "0", "1", "2", "5"}, Texts{"0", "1", "1", "3", "-5"},
                         Texts{"1", "0", "-5", "0", "4"}, Texts{"1", "-11", "41", "-61", "30"}}) {
    Run(t);
    for (const std::string& line : window.Effects()) {
      const bool result_box = line.rfind("set Edit", 0) == 0 && std::stoi(line.substr(8)) >= 6;
      const bool result_label = line.rfind("set Label", 0) == 0 && std::stoi(line.substr(9)) >= 7;
      EXPECT_TRUE(result_box || result_label || line == "read Label17") << line;
    }
    EXPECT_TRUE(window.visible[17]);
  }
}

// --- Constant and linear cases --------------------------------------------

TEST_F(SolveEquationTest, ConstantCase) {
  for (const auto& [e, message] : {std::pair{"0", kAnyNumber}, std::pair{"5", kNoSolution}}) {
    Reset();
    Run({"0", "0", "0", "0", e});
    Log expected = {SetEdit(6, message)};
    Add(expected, EmptiedLabels(7, 16));
    EXPECT_EQ(window.Effects(), expected);
    EXPECT_EQ(window.labels[17], "old Label17");
  }
}

TEST_F(SolveEquationTest, LinearCase) {
  Run({"0", "0", "0", "2", "-3"});
  Log expected = {SetEdit(6, "1,5"), SetLabel(7, kLinear), SetLabel(8, " x = ")};
  Add(expected, EmptiedLabels(9, 16));
  EXPECT_EQ(window.Effects(), expected);
  EXPECT_EQ(window.edits[7], "old Edit7");
  EXPECT_EQ(window.labels[17], "old Label17");
}

TEST_F(SolveEquationTest, TheLinearRootIsRoundedFromExtendedPrecision) {
  // -17134/2051 rounded once to a double shows ...81 in its 15th digit;
  // through the extended quotient it is ...82.
  const double once = -17134.0 / 2051.0;
  const double via_extended = Store(-17134.0L / 2051.0L);
  ASSERT_NE(FormatReal(once), FormatReal(via_extended));
  Run({"0", "0", "0", "2051", "17134"});
  EXPECT_EQ(window.edits[6], FormatReal(via_extended));
}

TEST_F(SolveEquationTest, ALinearRootBeyondTheDoubleRangeOverflowsBeforeAnyWrite) {
  const auto error = RunFailing<FloatError>({"0", "0", "0", "1e-300", "1e300"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->What(), FloatError::Kind::Overflow);
  EXPECT_EQ(window.Effects(), Log{});
  EXPECT_EQ(window.edits[6], "old Edit6");
}

// --- Quadratic case ---------------------------------------------------------

TEST_F(SolveEquationTest, QuadraticCase) {
  struct Case {
    Texts texts;
    std::string x1, x2;
  };
  const Case cases[] = {
      {{"0", "0", "1", "-3", "2"}, "2", "1"},
      {{"0", "0", "1", "2", "5"}, "-1 +i*  2", "-1 +i*  -2"},
      {{"0", "0", "1", "-2", "1"}, "1", "1"},
      {{"0", "0", "-1", "3", "-2"}, "1", "2"},
  };
  for (const Case& c : cases) {
    Reset();
    Run(c.texts);
    Log expected = {SetEdit(6, c.x1), SetEdit(7, c.x2), SetLabel(7, kQuadratic),
                    SetLabel(8, "x1 = "), SetLabel(9, "x2 = ")};
    Add(expected, EmptiedLabels(10, 16));
    expected.push_back(SetLabel(17, kQuadraticReport + "\r0 +i* 0\r0 +i* 0"));
    EXPECT_EQ(window.Effects(), expected) << c.x1;
    EXPECT_EQ(window.edits[8], "old Edit8");
  }
}

TEST_F(SolveEquationTest, QuadraticCaseWithInexactRoots) {
  Run({"0", "0", "3", "-7", "1"});
  Log expected;
  ExpectedQuadratic(expected, 3, -7, 1);
  EXPECT_EQ(window.Effects(), expected);
}

TEST_F(SolveEquationTest, AResidualThatOverflowsLeavesTheReportAsItWas) {
  // The root 1e200/3 is a double, but C*x^2 and D*x cancel only to within
  // the rounding of x: about 1e383.
  Log expected;
  EXPECT_THROW(ExpectedQuadratic(expected, 3, -1e200, 0), FloatError);
  ASSERT_EQ(expected.back(), SetLabel(16, ""));
  const auto error = RunFailing<FloatError>({"0", "0", "3", "-1e200", "0"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->What(), FloatError::Kind::Overflow);
  EXPECT_EQ(window.Effects(), expected);
  EXPECT_EQ(window.labels[17], "old Label17");
}

// --- Cubic case -----------------------------------------------------------

TEST_F(SolveEquationTest, CubicCase) {
  struct Case {
    Texts texts;
    double B, C, D, E;
    bool complex_pair;
  };
  const Case cases[] = {
      {{"0", "1", "-6", "11", "-6"}, 1, -6, 11, -6, false},  // 1, 2, 3
      {{"0", "1", "1", "3", "-5"}, 1, 1, 3, -5, true},       // 1, -1 +- 2i
      {{"0", "-2", "0,5", "3", "7"}, -2, 0.5, 3, 7, true},
  };
  for (const Case& c : cases) {
    Reset();
    Run(c.texts);
    Log expected;
    ExpectedCubic(expected, c.B, c.C, c.D, c.E);
    EXPECT_EQ(window.Effects(), expected) << c.B << " " << c.C << " " << c.D << " " << c.E;
    EXPECT_EQ(window.edits[7].find(" +i*  ") != std::string::npos, c.complex_pair);
    EXPECT_EQ(window.edits[6].find("i*"), std::string::npos);
    EXPECT_EQ(window.edits[9], "old Edit9");
  }
}

// --- Quartic cases --------------------------------------------------------

TEST_F(SolveEquationTest, BiquadraticCase) {
  struct Case {
    Texts texts;
    Quartic k;
  };
  const Case cases[] = {
      {{"1", "0", "-5", "0", "4"}, {1, 0, -5, 0, 4}},
      {{"1", "-10", "35", "-50", "24"}, {1, -10, 35, -50, 24}},  // q is exactly 0
      {{"1", "2", "3", "2", "5"}, {1, 2, 3, 2, 5}},              // so is (16 + 8 - 24) / 8
      {{"2", "0", "3", "0", "7"}, {2, 0, 3, 0, 7}},
  };
  for (const Case& c : cases) {
    Reset();
    Run(c.texts);
    Log expected;
    c.k.Biquadratic(expected);
    EXPECT_EQ(window.Effects(), expected) << c.k.A << " " << c.k.B << " " << c.k.C;
    EXPECT_EQ(window.edits[10], "old Edit10");
  }
}

TEST_F(SolveEquationTest, BiquadraticTexts) {
  Run({"1", "0", "-5", "0", "4"});
  EXPECT_EQ((Log{window.edits[6], window.edits[7], window.edits[8], window.edits[9]}),
            (Log{"2", "-2", "1", "-1"}));
  EXPECT_EQ(window.labels[17], kBiquadraticReport + "\r0 +i* 0\r0 +i* 0\r0 +i* 0\r0 +i* 0");
  EXPECT_EQ(window.labels[12], "");

  Run({"1", "-10", "35", "-50", "24"});
  EXPECT_EQ((Log{window.edits[6], window.edits[7], window.edits[8], window.edits[9]}),
            (Log{"4", "1", "3", "2"}));
}

TEST_F(SolveEquationTest, GeneralQuarticCase) {
  struct Case {
    Texts texts;
    Quartic k;
  };
  const Case cases[] = {
      {{"1", "-11", "41", "-61", "30"}, {1, -11, 41, -61, 30}},  // both methods
      {{"1", "0", "-5", "1e-10", "4"}, {1, 0, -5, 1e-10, 4}},    // the second fails
      {{"1", "0", "2", "1e-300", "1"}, {1, 0, 2, 1e-300, 1}},    // both fail
      {{"-0,5", "3", "0", "1", "-2"}, {-0.5, 3, 0, 1, -2}},
  };
  for (const Case& c : cases) {
    Reset();
    Run(c.texts);
    Log expected;
    c.k.General(expected);
    EXPECT_EQ(window.Effects(), expected) << c.k.A << " " << c.k.B << " " << c.k.C;
    const std::vector<std::string> lines = Lines(window.labels[17]);
    EXPECT_EQ(lines.size(), 10u);
  }
}

TEST_F(SolveEquationTest, BothMethodsSucceed) {
  Run({"1", "-11", "41", "-61", "30"});
  EXPECT_EQ(window.labels[7], kFactoring);
  EXPECT_EQ(window.labels[12], kDescartesEuler);
  const double first[] = {5, 3, 2, 1}, second[] = {5, 3, 1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Number(window.edits[6 + i]), first[i], 1e-9) << i;
    EXPECT_NEAR(Number(window.edits[10 + i]), second[i], 1e-9) << i;
  }
  const std::vector<std::string> lines = Lines(window.labels[17]);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], kFactoringReport);
  EXPECT_EQ(lines[5], kDescartesEulerReport);
}

TEST_F(SolveEquationTest, AFailedSecondMethodShowsTheBiquadraticRoots) {
  const Quartic k{1, 0, -5, 1e-10, 4};
  Root x[4];
  bool failed = false;
  SolveDescartesEuler(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3], failed);
  ASSERT_TRUE(failed);
  SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3]);

  Run({"1", "0", "-5", "1e-10", "4"});
  EXPECT_EQ(window.labels[7], kFactoring);
  EXPECT_EQ(window.labels[12], kBiquadratic);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window.edits[10 + i], FormatRoot(x[i])) << i;
  const std::vector<std::string> lines = Lines(window.labels[17]);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], kFactoringReport);
  EXPECT_EQ(lines[5], kBiquadraticReport);
}

TEST_F(SolveEquationTest, WhenBothMethodsFailBothBlocksShowTheBiquadraticRoots) {
  Run({"1", "0", "2", "1e-300", "1"});
  EXPECT_EQ(window.labels[7], kBiquadratic);
  EXPECT_EQ(window.labels[12], kBiquadratic);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window.edits[6 + i], window.edits[10 + i]) << i;
  const std::vector<std::string> lines = Lines(window.labels[17]);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], kBiquadraticReport);
  EXPECT_EQ(lines[5], kBiquadraticReport);
}

TEST_F(SolveEquationTest, ASecondRunReplacesTheReport) {
  for (const Texts& t : {Texts{"1", "-11", "41", "-61", "30"}, Texts{"0", "0", "1", "2", "5"}}) {
    Reset();
    Run(t);
    const Log first = window.log;
    const std::string report = window.labels[17];
    Run(t);
    EXPECT_EQ(window.log, first);
    EXPECT_EQ(window.labels[17], report);
  }
}

TEST_F(SolveEquationTest, AFaultInAQuarticEndsTheRunWhereItHappens) {
  struct Case {
    Texts texts;
    Quartic k;
    std::string last_write;  // the last write before the fault
  };
  const Case cases[] = {
      // r of the depressed quartic, about 1e358, overflows inside the
      // first method: nothing is written.
      {{"1", "-1e90", "0", "0", "0"}, {1, -1e90, 0, 0, 0}, ""},
      // The first method fails; the biquadratic roots in its place leave
      // out q and their residuals overflow: the first block stands, the
      // report does not change.
      {{"1e293", "0", "-1,5e308", "8e300", "0"},
       {1e293, 0, -1.5e308, 8e300, 0},
       SetLabel(11, "x4 = ")},
      // Both methods succeed, but the residuals of the second overflow: the
      // first section of the report stays.
      {{"1e293", "0", "-1,6e308", "6,4e300", "-6,4e292"},
       {1e293, 0, -1.6e308, 6.4e300, -6.4e292},
       SetLabel(16, "x4 = ")},
  };
  for (const Case& c : cases) {
    Reset();
    Log expected;
    EXPECT_THROW(c.k.General(expected), FloatError);
    ASSERT_EQ(expected.empty() ? "" : expected.back(), c.last_write);
    const auto error = RunFailing<FloatError>(c.texts);
    ASSERT_TRUE(error) << c.texts.A;
    EXPECT_EQ(error->What(), FloatError::Kind::Overflow);
    EXPECT_EQ(window.Effects(), expected) << c.texts.A;
  }
}

TEST_F(SolveEquationTest, AFaultAmongTheSecondResidualsKeepsTheFirstSection) {
  Run({"1", "-11", "41", "-61", "30"});  // fills the report with something else
  EXPECT_THROW(Run({"1e293", "0", "-1,6e308", "6,4e300", "-6,4e292"}), FloatError);
  const std::vector<std::string> lines = Lines(window.labels[17]);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], kFactoringReport);
  EXPECT_EQ(window.labels[12], kDescartesEuler);
}

}  // namespace
