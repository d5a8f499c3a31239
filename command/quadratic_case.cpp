#include "cases.h"
#include "format_root.h"
#include "residual.h"
#include "solvers.h"

// C*x^2 + D*x + E = 0, C not zero.
void QuadraticCase(Window& window, const Coefficients& k) {
  Root x1, x2;
  SolveQuadratic(k.C, k.D, k.E, x1, x2);

  window.SetEditText(6, FormatRoot(x1));
  window.SetEditText(7, FormatRoot(x2));
  const Root roots[] = {x1, x2};
  window.RootsShown(1, roots, 2);
  window.SetLabelCaption(7, "Решение квадратного уравнения С*x^2+D*x+E=0");
  SetRootLabels(window, 8, 9);
  EmptyLabels(window, 10, 16);

  const std::vector<Root> residuals = {Residual(x1, k.C, k.D, k.E), Residual(x2, k.C, k.D, k.E)};
  window.SetLabelCaption(control::kReport,
                         std::string("Погрешность решения квадратного уравнения") +
                             kReportLineBreak + FormatResidualLines(residuals));
}
