/*
 * Solves the quadratic, records both roots as one block, then attaches their residuals unless
 * ResidualsLeftOut ends the case early.
 */
#include "cases.h"
#include "residual.h"
#include "solvers.h"

namespace command {

// C*x^2 + D*x + E = 0, C not zero.
void QuadraticCase(Solution& s, const Coefficients& k) {
  solvers::Root x[2];
  solvers::SolveQuadratic(k.C, k.D, k.E, x[0], x[1]);
  Block& block =
      AddBlock(s, Method::kQuadratic, "Решение квадратного уравнения С*x^2+D*x+E=0", x, 2);

  if (ResidualsLeftOut(s, k, x, 2)) return;
  // Both residuals are computed before SetResiduals runs, so a FloatError from either one attaches
  // neither.
  const solvers::Root residuals[2] = {Residual(x[0], k.C, k.D, k.E), Residual(x[1], k.C, k.D, k.E)};
  SetResiduals(block, "Погрешность решения квадратного уравнения", residuals);
}

}  // namespace command
