#include "fp.h"

#include <cfenv>

namespace {

const char* KindText(FloatError::Kind kind) {
  switch (kind) {
    case FloatError::Kind::Invalid:
      return "Invalid floating point operation";
    case FloatError::Kind::ZeroDivide:
      return "Floating point division by zero";
    case FloatError::Kind::Overflow:
      break;
  }
  return "Floating point overflow";
}

}  // namespace

FloatError::FloatError(Kind kind) : Error(KindText(kind)), kind_(kind) {}

void ResetFloatState() { std::feclearexcept(FE_ALL_EXCEPT); }

void CheckFloatState() {
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (raised == 0) return;
  // With traps the first fault would have stopped the computation. A
  // division by zero or an overflow yields an infinity that can make a later
  // step invalid (inf - inf), never the other way round, so those two are
  // reported ahead of an invalid operation.
  if (raised & FE_DIVBYZERO) throw FloatError(FloatError::Kind::ZeroDivide);
  if (raised & FE_OVERFLOW) throw FloatError(FloatError::Kind::Overflow);
  throw FloatError(FloatError::Kind::Invalid);
}

double Store(long double x) {
  // The volatile store pins the rounding before the flags are read: the
  // compiler may not move it past the call.
  volatile double stored = static_cast<double>(x);
  CheckFloatState();
  return stored;
}
