#include "residual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format_root.h"
#include "fp.h"
#include "number_text.h"

using namespace command;
using namespace solvers;

namespace {

class ResidualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(",");
    ResetFloatState();
  }
  void TearDown() override { SetDecimalSeparator("."); }
};

// Values of P at x where the powers of x are small integers, so every step
// is exact and the expected value follows by hand: x = i and x = 1 + i,
// with A..E = 1, 2, 3, 5, 7 (the lower degrees use the last coefficients).
//   x = i:     x^2 = -1, x^3 = -i,     x^4 = 1
//   x = 1 + i: x^2 = 2i, x^3 = -2 + 2i, x^4 = -4
TEST_F(ResidualTest, ExpandsThePowersOfAComplexRoot) {
  struct Case {
    Root x;
    int degree;
    double re, im;
  };
  const Case cases[] = {
      {{0, 1}, 2, -3 + 7, 5},         // -C + E,       D
      {{0, 1}, 3, -3 + 7, 5 - 2},     // -C + E,       D - B
      {{0, 1}, 4, 1 - 3 + 7, 5 - 2},  // A - C + E,    D - B
      {{1, 1}, 2, 5 + 7, 2 * 3 + 5},  // D + E,        2C + D
      {{1, 1}, 3, -2 * 2 + 5 + 7, 2 * 2 + 2 * 3 + 5},
      {{1, 1}, 4, -4 * 1 - 2 * 2 + 5 + 7, 2 * 2 + 2 * 3 + 5},
      {{1, -1}, 4, -4 * 1 - 2 * 2 + 5 + 7, -(2 * 2 + 2 * 3 + 5)},
      {{-2, 0}, 4, 16 - 2 * 8 + 3 * 4 - 5 * 2 + 7, 0},
  };
  for (const Case& c : cases) {
    Root r;
    if (c.degree == 2) r = Residual(c.x, 3, 5, 7);
    if (c.degree == 3) r = Residual(c.x, 2, 3, 5, 7);
    if (c.degree == 4) r = Residual(c.x, 1, 2, 3, 5, 7);
    EXPECT_EQ(r.Re, c.re) << c.degree << " at " << c.x.Re << "+" << c.x.Im << "i";
    EXPECT_EQ(r.Im, c.im) << c.degree << " at " << c.x.Re << "+" << c.x.Im << "i";
  }
}

TEST_F(ResidualTest, IsZeroAtExactRoots) {
  // x^2 + 2x + 5 = 0 at -1 +- 2i; (x - 1)(x^2 + 2x + 5) = x^3 + x^2 + 3x - 5;
  // (x^2 + 2x + 5)(x^2 - 4) = x^4 + 2x^3 + x^2 - 8x - 20.
  for (const Root& x : {Root{-1, 2}, Root{-1, -2}}) {
    const Root r2 = Residual(x, 1, 2, 5);
    const Root r3 = Residual(x, 1, 1, 3, -5);
    const Root r4 = Residual(x, 1, 2, 1, -8, -20);
    EXPECT_EQ(r2.Re, 0);
    EXPECT_EQ(r2.Im, 0);
    EXPECT_EQ(r3.Re, 0);
    EXPECT_EQ(r3.Im, 0);
    EXPECT_EQ(r4.Re, 0);
    EXPECT_EQ(r4.Im, 0);
  }
}

TEST_F(ResidualTest, KeepsExtendedPrecisionUntilTheEnd) {
  // (x - 1)^2 and (x - 1)^4 just above 1: the exact value 2^-60 needs the
  // 64-bit significand of every intermediate; in double the terms would
  // cancel to 0.
  const Root x2{1 + std::ldexp(1.0, -30), 0};
  EXPECT_EQ(Residual(x2, 1, -2, 1).Re, std::ldexp(1.0, -60));
  const Root x4{1 + std::ldexp(1.0, -15), 0};
  EXPECT_EQ(Residual(x4, 1, -4, 6, -4, 1).Re, std::ldexp(1.0, -60));
  // The imaginary part likewise: with m = 1, Im = 2*C*l + D, and 2*C*l
  // = 2 + 2^-28 + 2^-59 for C = l = 1 + 2^-30.
  const double t = 1 + std::ldexp(1.0, -30);
  EXPECT_EQ(Residual(Root{t, 1}, t, -(2 + std::ldexp(1.0, -28)), 0).Im, std::ldexp(1.0, -59));
}

TEST_F(ResidualTest, AddsTheTermsFromTheLeft) {
  // With x = 1e20 the leading terms cancel exactly and E survives. Summed
  // from the right, E would be lost in -x^n first.
  const Root x{1e20, 0};
  EXPECT_EQ(Residual(x, 1, -1e20, 1).Re, 1);
  EXPECT_EQ(Residual(x, 1, -1e20, 0, 1).Re, 1);
  EXPECT_EQ(Residual(x, 1, -1e20, 0, 0, 1).Re, 1);
}

TEST_F(ResidualTest, OverflowsWhenAPartIsStored) {
  // x^2 = 1e400 fits the extended range but not a double.
  try {
    Residual(Root{1e200, 0}, 1, 0, 0);
    ADD_FAILURE() << "no overflow";
  } catch (const FloatError& error) {
    EXPECT_EQ(error.What(), FloatError::Kind::Overflow);
  }
  ResetFloatState();
  EXPECT_THROW(Residual(Root{0, 1e110}, 1, 0, 0, 0), FloatError);  // Im: -m^3
}

TEST(FormatResidualTest, WritesBothPartsWithOneBlank) {
  SetDecimalSeparator(",");
  struct Case {
    Root r;
    const char* text;
  };
  const Case cases[] = {
      {{0, 0}, "0 +i* 0"},
      {{-0.0, -0.0}, "0 +i* 0"},
      {{-2.5, 1e-20}, "-2,5 +i* 1E-20"},
      {{1, -0.5}, "1 +i* -0,5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatResidual(c.r), c.text);
  EXPECT_EQ(FormatResidualLines({{0, 0}, {1, -0.5}, {-2.5, 0}}), "0 +i* 0\r1 +i* -0,5\r-2,5 +i* 0");
  EXPECT_EQ(FormatResidualLines({{3, 4}}), "3 +i* 4");
  SetDecimalSeparator(".");
}

TEST(FormatRootTest, AddsTheImaginaryPartOnlyWhenItIsNotZero) {
  SetDecimalSeparator(",");
  struct Case {
    Root x;
    const char* text;
  };
  const Case cases[] = {
      {{2, 0}, "2"},
      {{1, -0.0}, "1"},  // a negative zero is zero
      {{-1, 2}, "-1 +i*  2"},
      {{-1, -2}, "-1 +i*  -2"},
      {{0, 1e-20}, "0 +i*  1E-20"},
      {{-0.5, 0.25}, "-0,5 +i*  0,25"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRoot(c.x), c.text);
  SetDecimalSeparator(".");
}

}  // namespace
