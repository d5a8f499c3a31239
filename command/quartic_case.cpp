#include "cases.h"
#include "residual.h"
#include "solvers.h"

namespace {

// Headings of a block and of its report section. The factoring heading
// starts with a Latin C.
const char* const kBiquadraticHeading = "Решение биквадратного уравнения";
const char* const kBiquadraticReport = "Погрешность решения биквадратного уравнения";

using QuarticMethod = void (*)(double, double, double, double, double, Root&, Root&, Root&,
                               Root&, bool&);

// The two methods of a general quartic, one per block.
struct MethodBlock {
  Method method;
  QuarticMethod solve;
  const char* heading;
  const char* report;
};
const MethodBlock kMethods[kBlockCount] = {
    {Method::kFactoring, SolveByFactoring, "Cпособом разложения на 2 квадратных уравнения",
     "Погрешность способа разложения"},
    {Method::kDescartesEuler, SolveDescartesEuler, "Решение способом Декарта-Эйлера",
     "Погрешность способа Декарта-Эйлера"},
};

// All four residuals, computed in order before any of them is written.
void Residuals(const Root (&x)[4], const Coefficients& k, Root (&r)[4]) {
  for (int i = 0; i < 4; ++i) r[i] = Residual(x[i], k.A, k.B, k.C, k.D, k.E);
}

void Biquadratic(const Coefficients& k, Root (&x)[4]) {
  SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3]);
}

}  // namespace

// q == 0: the quartic is biquadratic in y and solved once, into the first
// block; the second block's heading and labels are emptied.
void BiquadraticCase(Window& window, const Coefficients& k) {
  Root x[4];
  Biquadratic(k, x);

  WriteRoots(window, 0, Method::kBiquadratic, x, 4);
  window.SetLabelCaption(kBlocks[0].heading, kBiquadraticHeading);
  SetRootLabels(window, 0, 4);
  EmptyLabels(window, kBlocks[1].heading, kBlocks[1].first_label + 3);

  Root residuals[4];
  Residuals(x, k, residuals);
  window.ResidualsShown(0, residuals, 4);
  SetReport(window, kBiquadraticReport, residuals, 4);
}

// q != 0: each method fills its own block and its own report section. A
// method that cannot proceed is replaced by the biquadratic solution, which
// then also names the block and the section.
void QuarticCase(Window& window, const Coefficients& k) {
  std::string lines;  // one block's residual lines, reused
  lines.reserve(256);
  for (int block = 0; block < kBlockCount; ++block) {
    const MethodBlock& m = kMethods[block];
    Root x[4];
    bool failed = false;
    m.solve(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3], failed);
    if (failed) Biquadratic(k, x);

    window.SetLabelCaption(kBlocks[block].heading, failed ? kBiquadraticHeading : m.heading);
    WriteRoots(window, block, failed ? Method::kBiquadratic : m.method, x, 4);
    SetRootLabels(window, block, 4);
    Root residuals[4];
    Residuals(x, k, residuals);
    window.ResidualsShown(block, residuals, 4);
    // The first section replaces whatever the report held; the second
    // follows it on a line of its own.
    const char* const title = failed ? kBiquadraticReport : m.report;
    if (block == 0) {
      window.SetLabelCaption(control::kReport, title);
    } else {
      AppendToReport(window, title);
    }
    lines.clear();
    AppendResidualLines(lines, residuals, 4);
    AppendToReport(window, lines);
  }
}
