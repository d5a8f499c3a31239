#include "bits.h"
#include "solvers.h"

using namespace solvers;

namespace {

struct QuadraticCase {
  double a, b, c;
  Expect x1, x2;
};

void PrintTo(const QuadraticCase& k, std::ostream* os) {
  *os << k.a << "x^2 + " << k.b << "x + " << k.c;
}

class QuadraticTest : public SolverTest,
                      public ::testing::WithParamInterface<QuadraticCase> {};

TEST_P(QuadraticTest, RootsToTheBit) {
  const QuadraticCase& k = GetParam();
  Root x1{7, 7}, x2{7, 7};
  SolveQuadratic(k.a, k.b, k.c, x1, x2);
  EXPECT_TRUE(SameBits(k.x1.re, x1.Re));
  EXPECT_TRUE(SameBits(k.x1.im, x1.Im));
  EXPECT_TRUE(SameBits(k.x2.re, x2.Re));
  EXPECT_TRUE(SameBits(k.x2.im, x2.Im));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadraticTest,
    ::testing::Values(
        QuadraticCase{1, -3, 2, {2, 0}, {1, 0}},
        // A negative leading coefficient reverses the order.
        QuadraticCase{-1, 3, -2, {1, 0}, {2, 0}},
        // D == 0 takes the real branch: a double root.
        QuadraticCase{1, -2, 1, {1, 0}, {1, 0}},
        QuadraticCase{1, 2, 5, {-1, 2}, {-1, -2}},
        // x1.Im has the sign of a.
        QuadraticCase{-1, -2, -5, {-1, -2}, {-1, 2}},
        // Re is (-0/2)/1: a negative zero.
        QuadraticCase{1, 0, 1, {-0.0, 1}, {-0.0, -1}}));

TEST_F(SolverTest, QuadraticComputesInExtendedPrecision) {
  // The same formula evaluated in double arithmetic rounds the last bit the
  // other way: this guards against a double slipping into the formula or a
  // compiler flag shortening long double.
  const double a = 5, b = -0.8, c = -3.9;
  Root x1, x2;
  SolveQuadratic(a, b, c, x1, x2);
  EXPECT_TRUE(SameBits(0x1.eeff5b73c8a74p-1, x1.Re));
  const double in_double = (std::sqrt(b * b - (4 * a) * c) + (-b)) / (2 * a);
  EXPECT_FALSE(SameBits(in_double, x1.Re));
}

TEST_F(SolverTest, QuadraticRootBeyondDoubleOverflows) {
  Root x1, x2;
  try {
    SolveQuadratic(1e-300, 1e300, 1, x1, x2);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_EQ(FloatError::Kind::Overflow, e.What());
  }
}

}  // namespace
