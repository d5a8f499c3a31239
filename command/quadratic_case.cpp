#include "cases.h"
#include "residual.h"
#include "solvers.h"

// C*x^2 + D*x + E = 0, C not zero.
void QuadraticCase(Window& window, const Coefficients& k) {
  Root x[2];
  SolveQuadratic(k.C, k.D, k.E, x[0], x[1]);

  WriteRoots(window, 0, Method::kQuadratic, x, 2);
  window.SetLabelCaption(kBlocks[0].heading, "Решение квадратного уравнения С*x^2+D*x+E=0");
  SetRootLabels(window, 0, 2);
  EmptyLabels(window, kBlocks[0].first_label + 2, kBlocks[1].first_label + 3);

  const Root residuals[2] = {Residual(x[0], k.C, k.D, k.E), Residual(x[1], k.C, k.D, k.E)};
  window.ResidualsShown(0, residuals, 2);
  SetReport(window, "Погрешность решения квадратного уравнения", residuals, 2);
}
