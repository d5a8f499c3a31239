#include "cases.h"
#include "depressed.h"
#include "format_root.h"
#include "residual.h"
#include "solvers.h"

namespace {

// Headings of a block and of its report section. The first method's
// heading starts with a Latin C.
const char* const kBiquadraticHeading = "Решение биквадратного уравнения";
const char* const kFactoringHeading = "Cпособом разложения на 2 квадратных уравнения";
const char* const kDescartesEulerHeading = "Решение способом Декарта-Эйлера";
const char* const kBiquadraticReport = "Погрешность решения биквадратного уравнения";
const char* const kFactoringReport = "Погрешность способа разложения";
const char* const kDescartesEulerReport = "Погрешность способа Декарта-Эйлера";

// The four roots of one block, x1 to x4.
struct Roots {
  Root x1, x2, x3, x4;
};

// Sets the four root boxes first to first + 3.
void WriteRoots(Window& window, int first, const Roots& x) {
  window.SetEditText(first, FormatRoot(x.x1));
  window.SetEditText(first + 1, FormatRoot(x.x2));
  window.SetEditText(first + 2, FormatRoot(x.x3));
  window.SetEditText(first + 3, FormatRoot(x.x4));
  const Root roots[] = {x.x1, x.x2, x.x3, x.x4};
  window.RootsShown(first == 6 ? 1 : 2, roots, 4);
}

// All four residuals, computed before any of them is written.
std::vector<Root> Residuals(const Roots& x, const Coefficients& k) {
  return {Residual(x.x1, k.A, k.B, k.C, k.D, k.E), Residual(x.x2, k.A, k.B, k.C, k.D, k.E),
          Residual(x.x3, k.A, k.B, k.C, k.D, k.E), Residual(x.x4, k.A, k.B, k.C, k.D, k.E)};
}

// Appends a line break and text to the report as the label holds it.
void AppendToReport(Window& window, const std::string& text) {
  window.SetLabelCaption(control::kReport,
                         window.LabelCaption(control::kReport) + kReportLineBreak + text);
}

// q == 0: the quartic is biquadratic in y and solved once, into the first
// block; the second block's headings are emptied.
void BiquadraticCase(Window& window, const Coefficients& k) {
  Roots x;
  SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x.x1, x.x2, x.x3, x.x4);

  WriteRoots(window, 6, x);
  window.SetLabelCaption(7, kBiquadraticHeading);
  SetRootLabels(window, 8, 11);
  EmptyLabels(window, 12, 16);

  const std::vector<Root> residuals = Residuals(x, k);
  window.SetLabelCaption(control::kReport, std::string(kBiquadraticReport) + kReportLineBreak +
                                               FormatResidualLines(residuals));
}

// q != 0: two methods, one block and one report section each. A method
// that cannot proceed is replaced by the biquadratic solution, which then
// also names its block and its section. The same four roots serve both.
void GeneralQuarticCase(Window& window, const Coefficients& k) {
  Roots x;
  bool failed = false;

  SolveByFactoring(k.A, k.B, k.C, k.D, k.E, x.x1, x.x2, x.x3, x.x4, failed);
  if (failed) SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x.x1, x.x2, x.x3, x.x4);
  window.SetLabelCaption(7, failed ? kBiquadraticHeading : kFactoringHeading);
  WriteRoots(window, 6, x);
  SetRootLabels(window, 8, 11);
  const std::vector<Root> first = Residuals(x, k);
  window.SetLabelCaption(control::kReport, failed ? kBiquadraticReport : kFactoringReport);
  AppendToReport(window, FormatResidualLines(first));

  SolveDescartesEuler(k.A, k.B, k.C, k.D, k.E, x.x1, x.x2, x.x3, x.x4, failed);
  if (failed) SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x.x1, x.x2, x.x3, x.x4);
  window.SetLabelCaption(12, failed ? kBiquadraticHeading : kDescartesEulerHeading);
  WriteRoots(window, 10, x);
  SetRootLabels(window, 13, 16);
  const std::vector<Root> second = Residuals(x, k);
  AppendToReport(window, failed ? kBiquadraticReport : kDescartesEulerReport);
  AppendToReport(window, FormatResidualLines(second));
}

}  // namespace

// A not zero. The linear term q of the depressed quartic decides between
// one solution and two; it is compared with 0 in extended precision,
// unrounded, so a q that is tiny but not zero still takes both methods.
// From double coefficients it can neither overflow nor divide by zero.
void QuarticCase(Window& window, const Coefficients& k) {
  const long double q = DepressedQ(k.A, k.B, k.C, k.D);
  if (q == 0) {
    BiquadraticCase(window, k);
  } else {
    GeneralQuarticCase(window, k);
  }
}
