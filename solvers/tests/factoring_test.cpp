/*
 * Checks SolveByFactoring in three ways: fixed quartics with known roots, random quartics built
 * from integer roots, and one equation on which the method must give up. The flag `failed` starts
 * at the opposite of the expected value in each test, so a solver that never sets it is caught.
 */
#include <random>

#include "quartic_cases.h"
#include "solvers.h"

using namespace solvers;

namespace {

class FactoringTest : public SolverTest, public ::testing::WithParamInterface<QuarticCase> {};

TEST_P(FactoringTest, Roots) {
  const QuarticCase& k = GetParam();
  Root x[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  bool failed = true;
  SolveByFactoring(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3], failed);
  EXPECT_FALSE(failed);
  ExpectRoots(k, x);
}

// Order is part of what is checked: Roots1235 expects 5, 3, 2, 1 here, while the Descartes-Euler
// table lists 5, 3, 1, 2 for the same equation, so the rows can't be shared as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactoringTest,
    ::testing::Values(
        QuarticCase{"Roots1235", 1, -11, 41, -61, 30, {{5, 0}, {3, 0}, {2, 0}, {1, 0}}, false},
        // One real resolvent root m = 1/8: K = 1, L = -4.
        QuarticCase{"RealAndComplex", 1, -5, 10, -10, 4, {{2, 0}, {1, 0}, {1, 1}, {1, -1}}, false},
        // p == 0: both factors have negative discriminants.
        QuarticCase{"TwoComplexPairs", 1, 0, 0, 1, 1,
                    {{0.72713608449119682, 0.93409928946052945},
                     {0.72713608449119682, -0.93409928946052945},
                     {-0.72713608449119682, 0.43001428832971583},
                     {-0.72713608449119682, -0.43001428832971583}}, false}),
    CaseName);

TEST_F(SolverTest, FactoringGivesFourRealRootsInDescendingOrder) {
  // The fixed seed repeats the same generator output on each run; how the distribution maps it to
  // integers may differ between standard libraries.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> pick(-9, 9);
  int checked = 0;
  while (checked < 200) {
    // (x - r1)(x - r2)(x - r3)(x - r4) with distinct integer roots whose
    // depressed form keeps its linear term.
    double r[4] = {double(pick(gen)), double(pick(gen)), double(pick(gen)), double(pick(gen))};
    if (r[0] == r[1] || r[0] == r[2] || r[0] == r[3] || r[1] == r[2] || r[1] == r[3] ||
        r[2] == r[3])
      continue;
    // Coefficients from the roots by Vieta's formulas. The roots are integers of at most 9 in
    // size, so the sums and products are exact in double.
    const double B = -(r[0] + r[1] + r[2] + r[3]);
    const double C = r[0] * r[1] + r[0] * r[2] + r[0] * r[3] + r[1] * r[2] + r[1] * r[3] +
                     r[2] * r[3];
    const double D = -(r[0] * r[1] * r[2] + r[0] * r[1] * r[3] + r[0] * r[2] * r[3] +
                       r[1] * r[2] * r[3]);
    const double E = r[0] * r[1] * r[2] * r[3];
    // The left side is 8q, where q is the linear coefficient after x is shifted by -B/4. Roots 1,
    // 2, 3, 4 give B = -10, C = 35, D = -50 and -400 - 1000 + 1400 = 0, so they are skipped. The
    // test against 0 is reliable because the arithmetic is exact.
    if (8 * D + B * B * B - 4 * B * C == 0) continue;  // q == 0
    Root x[4];
    bool failed = true;
    SolveByFactoring(1, B, C, D, E, x[0], x[1], x[2], x[3], failed);
    ASSERT_FALSE(failed);
    // Only the order is tested, strictly, so two distinct roots that came out equal would fail
    // too.
    EXPECT_GT(x[0].Re, x[1].Re) << B << " " << C << " " << D << " " << E;
    EXPECT_GT(x[1].Re, x[2].Re) << B << " " << C << " " << D << " " << E;
    EXPECT_GT(x[2].Re, x[3].Re) << B << " " << C << " " << D << " " << E;
    ++checked;
  }
}

TEST_F(SolverTest, FactoringFailsWithoutWritingARoot) {
  // q = 1e-10 against p = 3 and r = -4: the resolvent's largest root is
  // about 1e-21, which rounding turns into a non-positive m.
  Root x[4] = {{7, 8}, {7, 8}, {7, 8}, {7, 8}};
  bool failed = false;
  SolveByFactoring(1, 0, 3, 1e-10, -4, x[0], x[1], x[2], x[3], failed);
  EXPECT_TRUE(failed);
  for (const Root& root : x) {
    EXPECT_EQ(7, root.Re);
    EXPECT_EQ(8, root.Im);
  }
}

}  // namespace
