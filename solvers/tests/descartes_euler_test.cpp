#include "quartic_cases.h"
#include "solvers.h"

using namespace solvers;

namespace {

class DescartesEulerTest : public SolverTest,
                           public ::testing::WithParamInterface<QuarticCase> {};

TEST_P(DescartesEulerTest, Roots) {
  const QuarticCase& k = GetParam();
  Root x[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  bool failed = true;
  SolveDescartesEuler(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3], failed);
  EXPECT_FALSE(failed);
  ExpectRoots(k, x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescartesEulerTest,
    ::testing::Values(
        // Three positive resolvent roots, q < 0.
        QuarticCase{"Roots1235", 1, -11, 41, -61, 30, {{5, 0}, {3, 0}, {1, 0}, {2, 0}}, false},
        // One positive and two negative resolvent roots.
        QuarticCase{"TwoComplexPairs", 1, 2, 6, 2, 5, {{-1, 2}, {-1, -2}, {0, 1}, {0, -1}}, false},
        // Complex resolvent pair: two real roots, then the conjugate pair.
        QuarticCase{"ComplexBranch", 1, 0, 0, -1, -1,
                    {{1.2207440846057595, 0}, {-0.72449195900051561, 0},
                     {-0.24812606280262194, 1.0339820609759677},
                     {-0.24812606280262194, -1.0339820609759677}}, false}),
    CaseName);

struct FailCase {
  const char* name;
  double A, B, C, D, E;
};

void PrintTo(const FailCase& k, std::ostream* os) { *os << k.name; }

class DescartesEulerFailTest : public SolverTest,
                               public ::testing::WithParamInterface<FailCase> {};

TEST_P(DescartesEulerFailTest, FailsWithoutWritingARoot) {
  const FailCase& k = GetParam();
  Root x[4] = {{7, 8}, {7, 8}, {7, 8}, {7, 8}};
  bool failed = false;
  SolveDescartesEuler(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3], failed);
  EXPECT_TRUE(failed);
  for (const Root& root : x) {
    EXPECT_EQ(7, root.Re);
    EXPECT_EQ(8, root.Im);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescartesEulerFailTest,
    ::testing::Values(
        // Three real resolvent roots, one about 3e-22.
        FailCase{"TinyRealRoot", 1, 0, -5, 1e-10, 4},
        // x^4 + 2x^2 + 1 = (x^2 + 1)^2 perturbed: the resolvent's roots are
        // -1 and a pair near +-1.25e-11 so close that its discriminant is
        // stored as 0; the repeated-root branch then gives the pair as a
        // double root of about -2e-17, below the threshold.
        FailCase{"TinyRootBesideDoubleRoot", 1, 0, 2, 1e-10, 1},
        FailCase{"NegativeRootBesidePair", 1, 0, 3, 1e-10, -4}),
    [](const auto& info) { return std::string(info.param.name); });

// The resolvent's smallest root is about 2.8e-14 here: above the
// threshold of 1e-15, below 1e-12, so the method must go on. Its roots are
// those of x^4 - 5x^2 + 4 moved by about 1.7e-7, and the method loses some
// digits on the way (a relative error near 1e-10).
TEST_F(SolverTest, DescartesEulerProceedsWithAResolventRootJustAboveItsThreshold) {
  Root x[4];
  bool failed = true;
  SolveDescartesEuler(1, 0, -5, 1e-6, 4, x[0], x[1], x[2], x[3], failed);
  ASSERT_FALSE(failed);
  const double expected[4] = {-0.99999983333336574, -2.0000001666666366, 1.0000001666666991,
                              1.9999998333333032};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(x[i].Re, expected[i], 1e-9) << i;
    EXPECT_EQ(x[i].Im, 0) << i;
  }
}

TEST_F(SolverTest, DescartesEulerOverflowOfTheResolventIsTheOnlyFault) {
  // |q| above about 1.07e155 makes -q*q/64 overflow when it is stored.
  Root x[4] = {{7, 8}, {7, 8}, {7, 8}, {7, 8}};
  bool failed = true;
  try {
    SolveDescartesEuler(1, 0, 0, 1e156, 0, x[0], x[1], x[2], x[3], failed);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_EQ(FloatError::Kind::Overflow, e.What());
  }
  EXPECT_FALSE(failed);
}

}  // namespace
