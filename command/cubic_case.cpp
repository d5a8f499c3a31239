#include "cases.h"
#include "residual.h"
#include "solvers.h"

// B*x^3 + C*x^2 + D*x + E = 0, B not zero.
void CubicCase(Window& window, const Coefficients& k) {
  double discriminant;
  Root x[3];
  SolveCubic(k.B, k.C, k.D, k.E, discriminant, x[0], x[1], x[2]);

  // The solver puts a real root first, with an imaginary part of +0: its
  // box shows the real part alone.
  WriteRoots(window, 0, Method::kCubic, x, 3);
  window.SetLabelCaption(kBlocks[0].heading, "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0");
  SetRootLabels(window, 0, 3);
  EmptyLabels(window, kBlocks[0].first_label + 3, kBlocks[1].first_label + 3);

  // x1 is checked with both of its parts, as the solver gave them.
  const Root residuals[3] = {Residual(x[0], k.B, k.C, k.D, k.E),
                             Residual(x[1], k.B, k.C, k.D, k.E),
                             Residual(x[2], k.B, k.C, k.D, k.E)};
  window.ResidualsShown(0, residuals, 3);
  SetReport(window, "Погрешность решения кубического уравнения", residuals, 3);
}
