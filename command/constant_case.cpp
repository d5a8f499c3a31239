#include "cases.h"

namespace command {

// E = 0 with no x left: every number or none. The answer takes the first
// root box; every heading and root label is emptied.
void ConstantCase(Solution& s, const Coefficients& k) {
  s.answer = k.E == 0 ? "Любое число является решением уравнения"
                      : "Данное уравнение не имеет решений";
}

}  // namespace command
