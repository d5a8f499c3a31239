#include "quartic_cases.h"
#include "solvers.h"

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
        // A complex resolvent pair with its real root below the threshold.
        FailCase{"TinyRootBesidePair", 1, 0, 2, 1e-10, 1},
        FailCase{"NegativeRootBesidePair", 1, 0, 3, 1e-10, -4}),
    [](const auto& info) { return std::string(info.param.name); });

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
