#include "cases.h"
#include "format_root.h"
#include "number_text.h"
#include "residual.h"
#include "solvers.h"

// B*x^3 + C*x^2 + D*x + E = 0, B not zero.
void CubicCase(Window& window, const Coefficients& k) {
  double discriminant;
  Root x1, x2, x3;
  SolveCubic(k.B, k.C, k.D, k.E, discriminant, x1, x2, x3);

  // The solver always puts a real root first: its box shows Re alone.
  window.SetEditText(6, FormatReal(x1.Re));
  window.SetEditText(7, FormatRoot(x2));
  window.SetEditText(8, FormatRoot(x3));
  const Root roots[] = {x1, x2, x3};
  window.RootsShown(1, roots, 3);
  window.SetLabelCaption(7, "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0");
  SetRootLabels(window, 8, 10);
  EmptyLabels(window, 11, 16);

  // x1 is checked with both of its parts, as the solver gave them.
  const std::vector<Root> residuals = {Residual(x1, k.B, k.C, k.D, k.E),
                                       Residual(x2, k.B, k.C, k.D, k.E),
                                       Residual(x3, k.B, k.C, k.D, k.E)};
  window.SetLabelCaption(control::kReport,
                         std::string("Погрешность решения кубического уравнения") +
                             kReportLineBreak + FormatResidualLines(residuals));
}
