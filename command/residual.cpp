#include "residual.h"

#include "fp.h"
#include "number_text.h"

namespace command {

// Each part is a sum over the powers of x, highest first: the real or
// imaginary part of x^k (expanded in l and m) times its coefficient, then
// the lower terms added one by one from the left. The grouping is fixed so
// that a root always gives the same bits. The integer factors convert to
// long double, so no step runs in double.

solvers::Root Residual(const solvers::Root& x, double C, double D, double E) {
  const long double l = x.Re, m = x.Im;
  const long double c = C, d = D, e = E;
  const long double re2 = l * l - m * m;
  const long double re = (re2 * c + d * l) + e;
  const long double im = ((2 * c) * l) * m + d * m;
  return solvers::Root{solvers::Store(re), solvers::Store(im)};
}

solvers::Root Residual(const solvers::Root& x, double B, double C, double D, double E) {
  const long double l = x.Re, m = x.Im;
  const long double b = B, c = C, d = D, e = E;
  const long double re3 = (l * l) * l - ((3 * l) * m) * m;
  const long double re2 = l * l - m * m;
  const long double im3 = ((3 * l) * l) * m - (m * m) * m;
  const long double re = ((re3 * b + re2 * c) + d * l) + e;
  const long double im = (im3 * b + ((2 * c) * l) * m) + d * m;
  return solvers::Root{solvers::Store(re), solvers::Store(im)};
}

solvers::Root Residual(const solvers::Root& x, double A, double B, double C, double D, double E) {
  const long double l = x.Re, m = x.Im;
  const long double a = A, b = B, c = C, d = D, e = E;
  const long double re4 = (((l * l) * l) * l - (((6 * l) * l) * m) * m) + ((m * m) * m) * m;
  const long double re3 = (l * l) * l - ((3 * l) * m) * m;
  const long double re2 = l * l - m * m;
  const long double im4 = ((l * l) * l) * m - ((l * m) * m) * m;
  const long double im3 = ((3 * l) * l) * m - (m * m) * m;
  const long double re = (((re4 * a + re3 * b) + re2 * c) + d * l) + e;
  const long double im = (((4 * a) * im4 + im3 * b) + ((2 * c) * l) * m) + d * m;
  return solvers::Root{solvers::Store(re), solvers::Store(im)};
}

namespace {

void AppendResidual(std::string& text, const solvers::Root& r) {
  AppendReal(text, r.Re);
  text += " +i* ";
  AppendReal(text, r.Im);
}

}  // namespace

std::string FormatResidual(const solvers::Root& r) {
  std::string text;
  text.reserve(48);
  AppendResidual(text, r);
  return text;
}

std::string FormatResidualLines(const std::vector<solvers::Root>& residuals) {
  std::string text;
  text.reserve(48 * residuals.size());
  AppendResidualLines(text, residuals.data(), static_cast<int>(residuals.size()));
  return text;
}

void AppendResidualLines(std::string& text, const solvers::Root* residuals, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += kReportLineBreak;
    AppendResidual(text, residuals[i]);
  }
}

}  // namespace command
