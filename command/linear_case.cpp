#include "cases.h"
#include "fp.h"

namespace command {

// D*x + E = 0, D not zero.
void LinearCase(Solution& s, const Coefficients& k) {
  // The quotient is formed in extended precision and rounded once when
  // stored; a root beyond the double range overflows here, before any write.
  const solvers::Root x{solvers::Store(-static_cast<long double>(k.E) / k.D), 0.0};
  AddBlock(s, Method::kLinear, "Решение линейного уравнения:", &x, 1);
}

}  // namespace command
