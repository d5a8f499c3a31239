#include "cases.h"
#include "residual.h"
#include "solvers.h"

namespace command {

namespace {

// Headings of a block and of its report section. The factoring heading
// starts with a Latin C.
const char* const kBiquadraticHeading = "Решение биквадратного уравнения";
const char* const kBiquadraticReport = "Погрешность решения биквадратного уравнения";

using QuarticMethod = void (*)(double, double, double, double, double, solvers::Root&,
                               solvers::Root&, solvers::Root&, solvers::Root&, bool&);

// The two methods of a general quartic, one per block.
struct MethodBlock {
  Method method;
  QuarticMethod solve;
  const char* heading;
  const char* report;
};
const MethodBlock kMethods[kBlockCount] = {
    {Method::kFactoring, solvers::SolveByFactoring, "Cпособом разложения на 2 квадратных уравнения",
     "Погрешность способа разложения"},
    {Method::kDescartesEuler, solvers::SolveDescartesEuler, "Решение способом Декарта-Эйлера",
     "Погрешность способа Декарта-Эйлера"},
};

// All four residuals, computed in order before any of them is written.
void Residuals(const solvers::Root (&x)[4], const Coefficients& k, solvers::Root (&r)[4]) {
  for (int i = 0; i < 4; ++i) r[i] = Residual(x[i], k.A, k.B, k.C, k.D, k.E);
}

void Biquadratic(const Coefficients& k, solvers::Root (&x)[4]) {
  solvers::SolveBiquadratic(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3]);
}

}  // namespace

// q == 0: the quartic is biquadratic in y and solved once, into the first
// block; the second block's heading and labels are emptied.
void BiquadraticCase(Solution& s, const Coefficients& k) {
  solvers::Root x[4];
  Biquadratic(k, x);
  Block& block = AddBlock(s, Method::kBiquadratic, kBiquadraticHeading, x, 4);
  if (ResidualsLeftOut(s, k, x, 4)) return;

  solvers::Root residuals[4];
  Residuals(x, k, residuals);
  SetResiduals(block, kBiquadraticReport, residuals);
}

// q != 0: each method fills its own block and its own report section. A
// method that cannot proceed is replaced by the biquadratic solution, which
// then also names the block and the section.
void QuarticCase(Solution& s, const Coefficients& k) {
  for (const MethodBlock& m : kMethods) {
    solvers::Root x[4];
    bool failed = false;
    m.solve(k.A, k.B, k.C, k.D, k.E, x[0], x[1], x[2], x[3], failed);
    if (failed) Biquadratic(k, x);
    Block& block = AddBlock(s, failed ? Method::kBiquadratic : m.method,
                            failed ? kBiquadraticHeading : m.heading, x, 4);
    if (ResidualsLeftOut(s, k, x, 4)) continue;
    solvers::Root residuals[4];
    Residuals(x, k, residuals);
    SetResiduals(block, failed ? kBiquadraticReport : m.report, residuals);
  }
}

}  // namespace command
