#pragma once

// The floating-point layer every routine shares.
//
// All arithmetic inside a formula is done in long double, which on x86-64 is
// the x87 extended type with a 64-bit significand. A value the program keeps
// is rounded to double in exactly one place, Store(), and that is also where
// a fault is noticed: hardware traps stay off (a trap would be a signal, not
// an error the window can report), so Store() reads the sticky status flags
// instead. An invalid operation, a division by zero or an overflow anywhere
// since the flags were last cleared, the overflow of this very rounding
// included, raises FloatError there. Underflow and inexact stay silent.

#include <cfenv>

#include "error.h"

static_assert(sizeof(long double) >= 10, "long double must be the x87 extended type");

// Rounds x to double (to nearest) or raises the pending floating-point fault.
double Store(long double x);

// Clears the sticky flags: the state at start-up and after an error.
void ResetFloatState();

// Raises the fault recorded in the flags, if any.
void CheckFloatState();

// Holds the faults off for a stretch of code and puts the caller's flags back
// afterwards: whatever the stretch did leaves no trace in the flags.
class FloatHold {
 public:
  FloatHold() { std::feholdexcept(&env_); }
  ~FloatHold() { std::fesetenv(&env_); }
  FloatHold(const FloatHold&) = delete;
  FloatHold& operator=(const FloatHold&) = delete;

 private:
  std::fenv_t env_;
};

// Constants in extended precision.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kTwoPi = 2.0L * kPi;
inline constexpr long double kFourPi = 4.0L * kPi;
// Where an angle would need a division by zero the solvers take the double
// nearest to pi/2, not the extended one.
inline constexpr double kHalfPi = 1.5707963267948966;
