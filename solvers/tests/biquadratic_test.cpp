/*
 * Runs SolveBiquadratic on quartics with known roots and checks the roots it returns. The table
 * covers both signs of s1 and s2 for real y^2, and zero, negative and positive p for complex y^2.
 * Two separate tests cover the ignored linear term and a fault raised before any root is stored.
 */
#include <cmath>

#include "quartic_cases.h"
#include "solvers.h"

using namespace solvers;

namespace {

class BiquadraticTest : public SolverTest,
                        public ::testing::WithParamInterface<QuarticCase> {};

TEST_P(BiquadraticTest, Roots) {
  const QuarticCase& k = GetParam();
  // The 7s are no case's root, so a component the solver leaves unwritten cannot pass for a
  // result.
  Root x[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3]);
  ExpectRoots(k, x);
}

const double kHalfSqrt2 = std::sqrt(0.5);
// For p = -1, r = 1, theta is atan(sqrt(3)) = 60 degrees and the roots use its half; p = 1 gives
// 120 and swaps the parts.
const double kCos30 = std::sqrt(3.0) / 2;

// Real parts of the imaginary pairs are -B/(4A) = -0 for B = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BiquadraticTest,
    ::testing::Values(
        QuarticCase{"ShiftedRoots1234", 1, -10, 35, -50, 24, {{4, 0}, {1, 0}, {3, 0}, {2, 0}}, true},
        QuarticCase{"RealPairs", 1, 0, -5, 0, 4, {{2, 0}, {-2, 0}, {1, 0}, {-1, 0}}, true},
        QuarticCase{"ImaginaryPairs", 1, 0, 5, 0, 4,
                    {{-0.0, 1}, {-0.0, -1}, {-0.0, 2}, {-0.0, -2}}, true},
        QuarticCase{"RealAndImaginary", 1, 0, 3, 0, -4,
                    {{1, 0}, {-1, 0}, {-0.0, 2}, {-0.0, -2}}, true},
        QuarticCase{"DoubleRealPair", 1, 0, -2, 0, 1, {{1, 0}, {-1, 0}, {1, 0}, {-1, 0}}, true},
        QuarticCase{"DoubleImaginaryPair", 1, 0, 2, 0, 1,
                    {{-0.0, 1}, {-0.0, -1}, {-0.0, 1}, {-0.0, -1}}, true},
        QuarticCase{"AllZero", 1, 0, 0, 0, 0, {{0, 0}, {-0.0, 0}, {-0.0, 0}, {0, 0}}, true},
        // Complex y^2 with p == 0: theta is the double nearest pi/2.
        QuarticCase{"PZero", 1, 0, 0, 0, 1,
                    {{kHalfSqrt2, kHalfSqrt2}, {kHalfSqrt2, -kHalfSqrt2},
                     {-kHalfSqrt2, kHalfSqrt2}, {-kHalfSqrt2, -kHalfSqrt2}}, false},
        QuarticCase{"PNegative", 1, 0, -1, 0, 1,
                    {{kCos30, 0.5}, {kCos30, -0.5}, {-kCos30, 0.5}, {-kCos30, -0.5}}, false},
        QuarticCase{"PPositive", 1, 0, 1, 0, 1,
                    {{0.5, kCos30}, {0.5, -kCos30}, {-0.5, kCos30}, {-0.5, -kCos30}}, false}),
    CaseName);

TEST_F(SolverTest, BiquadraticDropsTheLinearTerm) {
  // x^4 + x + 1 has q = 1; only p and r count, so the roots are x^4 + 1's.
  Root a[4], b[4];
  // With B = 0 the D term of r vanishes, so both calls get p = 0, r = 1.
  SolveBiquadratic(1, 0, 0, 1, 1, a[0], a[1], a[2], a[3]);
  SolveBiquadratic(1, 0, 0, 0, 1, b[0], b[1], b[2], b[3]);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(SameBits(b[i].Re, a[i].Re)) << i;
    EXPECT_TRUE(SameBits(b[i].Im, a[i].Im)) << i;
  }
}

TEST_F(SolverTest, BiquadraticOverflowOfRIsTheOnlyFault) {
  Root x[4];
  try {
    // r = E/A = 1e600 fits the extended type, and only Store's rounding to double overflows. In
    // plain double, A*A would underflow to zero and make p 0/0.
    SolveBiquadratic(1e-300, 0, 0, 0, 1e300, x[0], x[1], x[2], x[3]);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_EQ(FloatError::Kind::Overflow, e.What());
  }
}

}  // namespace
