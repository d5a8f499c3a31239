// The fast path against the Arb path: every answer a caller can ask for
// (exact_sets::Answers) alike on samples of the benchmark sets and on
// rounding ties; each kind of equation the fast path leaves to the Arb
// path; and the proof's disks against the Arb path's enclosures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "exact_roots.h"
#include "exact_sets.h"
#include "fast_path.h"

namespace {

using exact::detail::TookFastPath;
using exact_sets::Texts;

// Texts of the integer polynomial (x - a1/den)(x - a2/den) ... times den
// for each real root and den^2 ((x - re/den)^2 + (im/den)^2) for each pair,
// written with a common power of ten: roots given as exact decimals.
struct Roots {
  std::vector<const char*> real;                   // integers over 10^scale
  std::vector<std::pair<const char*, const char*>> pairs;
  long scale;
};

Texts FromRoots(const Roots& r) {
  fmpz_poly_t p;
  fmpz_poly_init(p);
  fmpz_poly_set_ui(p, 1);
  fmpz_t den, a, b;
  fmpz_init(den);
  fmpz_init(a);
  fmpz_init(b);
  exact_sets::SetPow10(den, r.scale);
  for (const char* x : r.real) {
    fmpz_set_str(a, x, 10);
    exact_sets::MulLinear(p, a, den);
  }
  for (const auto& pair : r.pairs) {
    fmpz_set_str(a, pair.first, 10);
    fmpz_set_str(b, pair.second, 10);
    exact_sets::MulPair(p, a, b, den);
  }
  fmpz_poly_content(a, p);
  fmpz_poly_scalar_divexact_fmpz(p, p, a);
  Texts t = exact_sets::FromPoly(p);
  fmpz_clear(den);
  fmpz_clear(a);
  fmpz_clear(b);
  fmpz_poly_clear(p);
  return t;
}

void ExpectSameAnswers(const Texts& t, const std::string& name) {
  const exact::Result fast = exact::Solve(t, ".");
  const exact::Result arb = exact_sets::SolveArb(t);
  EXPECT_EQ(exact_sets::Answers(fast), exact_sets::Answers(arb))
      << name << ": " << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4];
}

TEST(FastPath, AnswersAsTheArbPathOnSamplesOfTheBenchmarkSets) {
  std::mt19937_64 rng(20261225);
  const std::vector<Texts> uniform = exact_sets::UniformSet(300, rng);
  std::size_t fast = 0;
  for (const Texts& t : uniform) {
    fast += TookFastPath(exact::Solve(t, "."));
    ExpectSameAnswers(t, "uniform");
  }
  // Every one of these is an ordinary equation: without the fast path
  // taken the comparison would prove nothing.
  EXPECT_EQ(fast, uniform.size());
  fast = 0;
  const std::vector<Texts> random = exact_sets::RandomSet(400, rng);
  for (const Texts& t : random) {
    fast += TookFastPath(exact::Solve(t, "."));
    ExpectSameAnswers(t, "random");
  }
  EXPECT_GT(fast, random.size() * 3 / 4);
  for (const Texts& t : exact_sets::HostileSet(160, rng)) ExpectSameAnswers(t, "hostile");
}

// Roots on a 17-digit rounding boundary and 1e-30 or 1e-22 beside one, in
// quartics with real roots and with pairs. A tie cannot be decided from any
// enclosure, so those go to the Arb path (which rounds them to even); a
// disk narrower than its true error would decide them, often wrongly.
struct TieCase {
  const char* name;
  Roots roots;
  bool tie;
};

const TieCase kTies[] = {
    {"RealTie", {{"100000000000000005", "200000000000000000"}, {{"0", "100000000000000000"}}, 17}, true},
    {"RealTieToEven",
     {{"100000000000000015", "-300000000000000000"}, {{"50000000000000000", "70000000000000000"}}, 17},
     true},
    {"RealJustAboveTie",
     {{"1000000000000000050000000000001", "2000000000000000000000000000000",
       "-7000000000000000000000000000000", "13000000000000000000000000000000"}, {}, 30},
     false},
    {"RealJustBelowTie",
     {{"1000000000000000049999999999999", "2000000000000000000000000000000"},
      {{"1000000000000000000000000000000", "3000000000000000000000000000000"}}, 30},
     false},
    {"RealPartOfPairTie", {{"100000000000000000", "300000000000000000"}, {{"100000000000000015", "300000000000000000"}}, 17}, true},
    {"ImaginaryPartTie", {{}, {{"100000000000000000", "250000000000000005"}, {"-300000000000000000", "100000000000000000"}}, 17}, true},
    {"ImaginaryJustBesideTie",
     {{}, {{"1000000000000000000000", "2500000000000000050001"}, {"-3000000000000000000000", "999999999999999950001"}}, 21},
     false},
};

TEST(FastPath, TiesAndNearTiesAnswerAsTheArbPath) {
  for (const TieCase& c : kTies) {
    const Texts t = FromRoots(c.roots);
    ExpectSameAnswers(t, c.name);
    if (c.tie) {
      EXPECT_FALSE(TookFastPath(exact::Solve(t, "."))) << c.name;
    }
  }
}

// Each kind of equation the fast path leaves to the Arb path, with the
// answers unchanged; and, beside them, the ordinary ones it takes.
struct RouteCase {
  const char* name;
  Texts texts;
  bool fast;
  const char* separator = ".";
};

const RouteCase kRoutes[] = {
    {"DoubleRoot", {"1", "-7", "17", "-17", "6"}, false},
    {"FourFold", {"1", "-4", "6", "-4", "1"}, false},
    // (x - 1)(x - 1 - 1e-15)(x^2 + 1): two roots closer than the disks.
    {"Cluster", FromRoots({{"1000000000000000", "1000000000000001"}, {{"0", "1000000000000000"}}, 15}), false},
    {"NearPairs", FromRoots({{}, {{"1000000000", "1"}, {"1000000000", "2"}}, 9}), false},
    {"UndecidedRounding", FromRoots(kTies[0].roots), false},
    {"LongText", {"1.00000000000000000001", "-7", "17", "-17", "5"}, false},
    {"LongTextOfZeros", {"1.0000000000000000000000000", "-7", "17", "-17", "5"}, true},
    {"ExponentsFarApart", {"1e-300", "0", "0", "0", "-1e300"}, false},
    {"CommonHugeExponent", {"1e400", "-7e400", "17e400", "-17e400", "5e400"}, true},
    {"RootAtZero", {"1", "-7", "17", "-17", "0"}, false},
    {"Linear", {"0", "0", "0", "3", "1"}, false},
    {"PurelyImaginaryPair", {"0", "0", "1", "0", "2"}, false},
    {"PairsOnOneVerticalLine", {"-1", "2", "-14", "13", "-4"}, false},
    {"Quadratic", {"0", "0", "1", "-3", "2"}, true},
    {"CubicWithPair", {"0", "1", "-1", "1", "-1,5"}, true, ","},
    {"BlanksAndSigns", {" +2.5 ", "-0.0e3", "  -1e-1", "3", "-4.75"}, true},
    {"TwoPairs", {"1", "2", "3", "4", "5"}, true},
    {"InvalidText", {"1", "2", "x", "3", "4"}, false},
    {"AllZero", {"0", "0", "0", "0", "0"}, false},
};

TEST(FastPath, FallsBackWhereItCannotDecideAndAnswersAlike) {
  for (const RouteCase& c : kRoutes) {
    const exact::Result r = exact::Solve(c.texts, c.separator);
    EXPECT_EQ(TookFastPath(r), c.fast) << c.name;
    exact::Budget arb;
    arb.fast = false;
    EXPECT_EQ(exact_sets::Answers(r), exact_sets::Answers(exact::Solve(c.texts, c.separator, arb)))
        << c.name;
  }
}

TEST(FastPath, ASmallerBudgetKeepsTheArbPathsAnswer) {
  // Under less than the default budget the Arb path may give up where the
  // fast path would certify: such a budget keeps the Arb path's answer.
  const Texts t = {"1", "2", "3", "4", "5"};
  exact::Budget budgets[3];
  budgets[0].max_work = 0;
  budgets[1].max_precision = 64;
  budgets[2].guard_seconds = 0;
  for (exact::Budget& budget : budgets) {
    const exact::Result r = exact::Solve(t, ".", budget);
    EXPECT_FALSE(TookFastPath(r));
    budget.fast = false;
    EXPECT_EQ(exact_sets::Answers(r), exact_sets::Answers(exact::Solve(t, ".", budget)));
  }
}

TEST(FastPath, LaterCallsFromSeveralThreadsAnswerAlike) {
  // The Arb path's state is made once, on whichever call comes first.
  const Texts t = {"1", "2", "3", "4", "5"};
  const exact::Result r = exact::Solve(t, ".");
  ASSERT_TRUE(TookFastPath(r));
  const std::string expected = exact_sets::Answers(exact_sets::SolveArb(t));
  std::vector<std::string> seen(4);
  std::vector<std::thread> threads;
  for (std::string& s : seen) {
    threads.emplace_back([&r, &s] {
      s = exact_sets::Answers(r);
      exact::ReleaseThreadCaches();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& s : seen) EXPECT_EQ(s, expected);
}

}  // namespace
