#include "cases.h"
#include "residual.h"
#include "solvers.h"

namespace command {

// B*x^3 + C*x^2 + D*x + E = 0, B not zero.
void CubicCase(Solution& s, const Coefficients& k) {
  double discriminant;
  solvers::Root x[3];
  solvers::SolveCubic(k.B, k.C, k.D, k.E, discriminant, x[0], x[1], x[2]);

  // The solver puts a real root first, with an imaginary part of +0: its
  // box shows the real part alone.
  Block& block =
      AddBlock(s, Method::kCubic, "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0", x, 3);

  if (ResidualsLeftOut(s, k, x, 3)) return;
  // x1 is checked with both of its parts, as the solver gave them.
  const solvers::Root residuals[3] = {Residual(x[0], k.B, k.C, k.D, k.E),
                                      Residual(x[1], k.B, k.C, k.D, k.E),
                                      Residual(x[2], k.B, k.C, k.D, k.E)};
  SetResiduals(block, "Погрешность решения кубического уравнения", residuals);
}

}  // namespace command
