#include "fp.h"

#include <cfenv>
#include <cmath>

namespace solvers {

void ResetFloatState() { std::feclearexcept(FE_ALL_EXCEPT); }

void RaiseStoreFault(double stored) {
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW);
  // With traps the first fault would have stopped the computation. A
  // division by zero or an overflow yields an infinity that can make a later
  // step invalid (inf - inf), never the other way round, so those two are
  // reported ahead of an invalid operation.
  if (raised & FE_DIVBYZERO) throw FloatError(FloatError::Kind::ZeroDivide);
  if ((raised & FE_OVERFLOW) || std::isinf(stored)) {
    throw FloatError(FloatError::Kind::Overflow);
  }
  throw FloatError(FloatError::Kind::Invalid);
}

}  // namespace solvers
