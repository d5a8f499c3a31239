/*
 * Checks SolveCubic on a table of equations with known roots, then on single properties: the exact
 * shift, sign independence, root order and overflow. Each table case runs as its own test, with
 * outputs preset to 7 so that a root left unwritten shows up as a mismatch. Expected roots are
 * listed in the order the solver returns them, so a reordering fails even when the values are
 * right.
 */
#include <cmath>

#include "bits.h"
#include "solvers.h"

using namespace solvers;

namespace {

struct CubicCase {
  const char* name;
  double a, b, c, d;
  int sign;  // expected sign of the discriminant
  Expect x1, x2, x3;
  bool exact;  // bit for bit, or to within a few ulps
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CubicCase.
void PrintTo(const CubicCase& k, std::ostream* os) { *os << k.name; }

class CubicTest : public SolverTest, public ::testing::WithParamInterface<CubicCase> {};

TEST_P(CubicTest, Roots) {
  const CubicCase& k = GetParam();
  double disc = 7;
  Root x[3] = {{7, 7}, {7, 7}, {7, 7}};
  SolveCubic(k.a, k.b, k.c, k.d, disc, x[0], x[1], x[2]);
  // Turns disc into -1, 0 or 1: for -0.75 this is 0 - 1 = -1.
  EXPECT_EQ(k.sign, (disc > 0) - (disc < 0)) << disc;
  const Expect want[3] = {k.x1, k.x2, k.x3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    if (k.exact) {
      EXPECT_TRUE(SameBits(want[i].re, x[i].Re));
      EXPECT_TRUE(SameBits(want[i].im, x[i].Im));
    } else {
      EXPECT_TRUE(Near(want[i].re, x[i].Re));
      EXPECT_TRUE(Near(want[i].im, x[i].Im));
    }
  }
  // The first root is real in every branch, with a positive zero.
  EXPECT_TRUE(SameBits(0.0, x[0].Im));
}

// The complex cube roots of 8 have imaginary parts of 2 * sin(120 degrees) = sqrt(3), up to sign.
const double kSqrt3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, CubicTest,
    ::testing::Values(
        // q == 0 takes phi = pi/2, and the middle root is the shift exactly.
        CubicCase{"RootsOneTwoThree", 1, -6, 11, -6, -1, {3, 0}, {1, 0}, {2, 0}, false},
        CubicCase{"DoubleRoot", 1, 0, -3, 2, 0, {-2, 0}, {1, 0}, {1, 0}, true},
        CubicCase{"CardanoPair", 1, 0, 0, -8, 1, {2, 0}, {-1, kSqrt3}, {-1, -kSqrt3}, false},
        CubicCase{"ThreeReal", 1, 0, -3, 1, -1,
                  // 2cos(2pi/9), 2cos(8pi/9), 2cos(14pi/9)
                  {1.5320888862379560704, 0},
                  {-1.8793852415718167681, 0},
                  {0.3472963553338606977, 0}, false},
        // (-w) - s' with w = 0 gives the negative zeros.
        CubicCase{"TripleZero", 1, 0, 0, 0, 0, {0, 0}, {-0.0, 0}, {-0.0, 0}, true},
        CubicCase{"UnitCircle", 1, 1, 1, 1, 1, {-1, 0}, {0, 1}, {0, -1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Substituting x = t + 2 turns the equation into t^3 - t = 0, so p = -1, q = 0 and the
// discriminant is p^3/27 = -1/27. The table allows this equation a few ulps; here the middle root
// must be exactly 2.
TEST_F(SolverTest, CubicMiddleRootIsTheShiftWhenQIsZero) {
  double disc;
  Root x1, x2, x3;
  SolveCubic(1, -6, 11, -6, disc, x1, x2, x3);
  EXPECT_TRUE(SameBits(-1.0 / 27, disc));
  EXPECT_TRUE(SameBits(2.0, x3.Re));
}

TEST_F(SolverTest, CubicIgnoresTheSignOfTheLeadingCoefficient) {
  double d1, d2;
  Root a[3], b[3];
  SolveCubic(1, 0, -3, 1, d1, a[0], a[1], a[2]);
  // The first equation multiplied by -1: same roots, so every output must agree to the bit.
  SolveCubic(-1, 0, 3, -1, d2, b[0], b[1], b[2]);
  EXPECT_TRUE(SameBits(-0.75, d1));
  EXPECT_TRUE(SameBits(d1, d2));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(SameBits(a[i].Re, b[i].Re)) << i;
    EXPECT_TRUE(SameBits(a[i].Im, b[i].Im)) << i;
  }
}

TEST_F(SolverTest, CubicOrdersThreeRealRootsLargestSmallestMiddle) {
  double disc;
  Root x1, x2, x3;
  SolveCubic(2, -3, -11, 6, disc, x1, x2, x3);  // roots 3, -2, 1/2
  ASSERT_LT(disc, 0);
  EXPECT_GT(x1.Re, x3.Re);
  EXPECT_GT(x3.Re, x2.Re);
  EXPECT_TRUE(Near(3, x1.Re));
  EXPECT_TRUE(Near(-2, x2.Re));
  EXPECT_TRUE(Near(0.5, x3.Re));
}

TEST_F(SolverTest, CubicOverflowAtAStoreIsTheOnlyFault) {
  double disc = 7;
  Root x1, x2, x3;
  try {
    // b/a is 1e600, which fits the extended type but not a double.
    SolveCubic(1e-300, 1e300, 1e300, 1e300, disc, x1, x2, x3);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_EQ(FloatError::Kind::Overflow, e.What());
  }
}

}  // namespace
