#pragma once

// The floating-point layer every routine shares.
//
// All arithmetic inside a formula is done in long double, which on x86-64 is
// the x87 extended type with a 64-bit significand. A value the program keeps
// is rounded to double in exactly one place, Store(), and that is also where
// a fault is raised. Hardware traps stay off (a trap would be a signal, not
// an error the window can report); instead Store() looks at the value it
// keeps. From finite double inputs an infinity or a NaN can reach a stored
// value only through a fault (an overflow of this very rounding, or an
// invalid operation or a division by zero upstream, whose results
// propagate), so a non-finite value means a fault, and the sticky status
// flags then tell which one. Underflow and inexact stay silent.
//
// Reading the flags on every store would cost more than the arithmetic
// (fnstsw waits for the x87 pipeline); checking the value is one compare.
// The flags must be clean when a command starts: see ResetFloatState().

#include <cfenv>
#include <cmath>
#include <limits>

#include "error.h"

namespace solvers {

// The bit-exact results and FormatReal's fast path rest on both types being
// exactly these; a 106- or 113-bit long double (ppc64le, aarch64) would
// build and give different digits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended type (64-bit significand)");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "double must be the IEEE 754 binary64 type");

// Raises the FloatError for a store that produced a non-finite value.
[[noreturn]] void RaiseStoreFault(double stored);

// Rounds x to double (to nearest) or raises the fault that made it
// non-finite.
inline double Store(long double x) {
  const double stored = static_cast<double>(x);
  if (!std::isfinite(stored)) RaiseStoreFault(stored);
  return stored;
}

// Clears the sticky flags: the state at start-up and after an error.
void ResetFloatState();

// Keeps the flags of the code around a stretch of its own arithmetic: what
// the stretch raises (inexact, an overflow it handles itself) is cleared
// again when it ends, so that a later fault is told apart by its own flags.
class FloatHold {
 public:
  FloatHold() : flags_(std::fetestexcept(FE_ALL_EXCEPT)) {}
  ~FloatHold() {
    const int now = std::fetestexcept(FE_ALL_EXCEPT);
    if (now != flags_) {
      std::feclearexcept(now & ~flags_);
      std::feraiseexcept(flags_ & ~now);
    }
  }
  FloatHold(const FloatHold&) = delete;
  FloatHold& operator=(const FloatHold&) = delete;

 private:
  int flags_;
};

// Constants in extended precision.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kTwoPi = 2.0L * kPi;
inline constexpr long double kFourPi = 4.0L * kPi;
// Where an angle would need a division by zero the solvers take the double
// nearest to pi/2, not the extended one.
inline constexpr double kHalfPi = 1.5707963267948966;

}  // namespace solvers
