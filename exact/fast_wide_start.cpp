// Approximations where the iteration in doubles left no shape of real
// roots and pairs: two roots 1e-8 apart (a near-double real root, or a
// pair whose imaginary part is 1e-8 of its real part) come out of it as
// two points within its noise of each other, with imaginary parts that
// pair with nothing. The two nearest points are taken as one pair about
// their mean, and the polishing in double-double (fast_refine.cpp)
// restarts them apart and reads the roots' shape afresh.

#include <cmath>
#include <complex>

#include "fast_wide.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

using Complex = std::complex<double>;

// Points nearer than this, relative to their size, are taken for one
// near-double root: the iteration's noise there is about 2^-26.
constexpr double kNear = 0x1p-20;

}  // namespace

bool ApproximateNearRoots(const Coefficients& c, Approximation& z) {
  const int n = c.degree;
  if (n < 2 || n > 4 || !z.iterated) return false;
  const Complex* p = z.points;
  int first = -1, second = -1;
  double nearest = kNear;
  for (int j = 0; j < n; ++j) {
    for (int k = j + 1; k < n; ++k) {
      const double apart = std::abs(p[j] - p[k]) / std::fmax(std::abs(p[j]), std::abs(p[k]));
      if (apart < nearest) {
        nearest = apart;
        first = j;
        second = k;
      }
    }
  }
  if (first < 0) return false;
  Approximation out;
  Complex upper[2];
  int pairs = 0, lower = 0;
  for (int j = 0; j < n; ++j) {
    if (j == first || j == second) continue;
    const double norm = std::norm(p[j]);
    if (p[j].imag() * p[j].imag() <= 0x1p-60 * norm) {
      out.re[out.real++] = FromDouble(p[j].real());
    } else if (p[j].imag() > 0) {
      if (pairs == 1) return false;
      upper[pairs++] = p[j];
    } else {
      ++lower;
    }
  }
  if (pairs != lower) return false;
  const Complex mean = (p[first] + p[second]) * 0.5;
  upper[pairs++] = Complex(mean.real(), std::fmax(std::abs(p[first] - p[second]) * 0.5, std::fabs(mean.imag())));
  out.pairs = pairs;
  for (int j = 0; j < pairs; ++j) {
    out.re[out.real + j] = FromDouble(upper[j].real());
    out.im[out.real + j] = FromDouble(upper[j].imag());
  }
  if (!(out.im[out.real + pairs - 1].hi > 0) || !Refine(c, out)) return false;
  z = out;
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
