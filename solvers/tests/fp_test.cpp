/*
 * Checks how Store narrows a long double to a double: which faults it throws, how it rounds, and
 * that underflow passes silently. It also checks that faults raised under a FloatHold are gone
 * once the hold ends.
 */
#include <cfenv>
#include <cmath>
#include <limits>

#include "bits.h"
#include "fp.h"

using namespace solvers;

namespace {

FloatError::Kind KindOf(long double x) {
  try {
    Store(x);
  } catch (const FloatError& e) {
    return e.What();
  }
  // ADD_FAILURE rather than FAIL, which can't be used in a function that returns a value. The
  // failure is recorded even where the caller expects Invalid.
  ADD_FAILURE() << "no error";
  return FloatError::Kind::Invalid;
}

volatile long double zero = 0.0L;  // keeps the faults at run time

TEST_F(SolverTest, StoreRaisesEachFaultOfItsKind) {
  EXPECT_EQ(FloatError::Kind::Overflow, KindOf(1e309L));
  ResetFloatState();
  EXPECT_EQ(FloatError::Kind::ZeroDivide, KindOf(1.0L / zero));
  ResetFloatState();
  EXPECT_EQ(FloatError::Kind::Invalid, KindOf(zero / zero));
}

TEST_F(SolverTest, StoreRoundsToNearestAndKeepsUnderflowSilent) {
  EXPECT_TRUE(SameBits(1.0, Store(1.0L + 0x1p-54L)));         // tie below half
  // Three quarters of the 2^-52 step above 1, so it rounds up.
  EXPECT_TRUE(SameBits(1.0 + 0x1p-52, Store(1.0L + 0x1.8p-53L)));
  EXPECT_TRUE(SameBits(0.0, Store(1e-400L)));
  EXPECT_TRUE(SameBits(-0.0, Store(-1e-400L)));
  EXPECT_TRUE(SameBits(std::numeric_limits<double>::denorm_min(), Store(4.9e-324L)));
  EXPECT_TRUE(SameBits(std::numeric_limits<double>::max(),
                       Store(static_cast<long double>(std::numeric_limits<double>::max()))));
}

TEST_F(SolverTest, HeldFaultsLeaveNoTrace) {
  {
    FloatHold hold;
    volatile long double x = 1.0L / zero;
    (void)x;
  }
  // The hold's scope must have ended before this reads the flags. Inexact is left out because
  // ordinary rounding raises it.
  EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT));
  EXPECT_TRUE(SameBits(2.0, Store(2.0L)));
}

// The tests above rely on this: 1e309L and 1.0L + 0x1p-54L need more range and more digits than a
// double has.
TEST(LongDouble, IsTheExtendedType) {
  EXPECT_EQ(64, std::numeric_limits<long double>::digits);
}

}  // namespace
