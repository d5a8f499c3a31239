// The proof that each approximation holds one root. With z_1 ... z_n
// distinct and W_j = p(z_j) / (a_n prod_{k != j} (z_j - z_k)), the roots of
// p are the eigenvalues of diag(z) - W (1 ... 1), whose Gershgorin disks
// lie in the disks |x - z_j| <= n |W_j|. Disks pairwise apart hold one root
// each, so every root is simple. A disk about a real point holds a real
// root (the conjugate of a root in it would be a second one); a disk off
// the real axis a non-real one. Every quantity here is an upper or lower
// bound, each rounding of the double arithmetic taken against the claim.

#include <cmath>

#include "fast_eval.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// A factor that covers the relative rounding of a handful of double
// operations on positive values.
constexpr double kUp = 1 + 0x1p-45;
constexpr double kDown = 1 - 0x1p-45;

// A lower bound of |z_j - z_k|: the parts' differences in double-double,
// then their hypotenuse rounded down.
double DistanceDown(DD xj, DD yj, DD xk, DD yk) {
  const double dx = AbsDown(Sub(xj, xk)), dy = AbsDown(Sub(yj, yk));
  return std::sqrt(dx * dx + dy * dy) * kDown;
}

}  // namespace

bool Certify(const Coefficients& c, const Approximation& z, double r[4]) {
  const int n = c.degree;
  DD x[4], y[4];
  double distance[4][4];
  if (!AllPoints(z, x, y, distance)) return false;
  const int shown = z.real + z.pairs;
  const double lead = AbsDown(c.a[n]) * (1 - kCoefficientError);
  double radius[4];
  for (int j = 0; j < shown; ++j) {
    double value, err;
    if (j < z.real) {
      DD p;
      EvaluateReal(c, x[j], p, err);
      value = AbsUp(p);
    } else {
      DD re, im;
      EvaluateComplex(c, x[j], y[j], re, im, err);
      value = AbsUp(re) + AbsUp(im);
    }
    double below = lead;
    for (int k = 0; k < n; ++k) {
      if (k != j) below *= distance[j][k];
    }
    // Kept off the subnormal range, where a rounding is no longer within
    // a relative 2^-53.
    radius[j] = std::fmax(n * (value + err) / below * kUp, 0x1p-960);
    if (!std::isfinite(radius[j]) || !(below > 0)) return false;
  }
  return DisksApart(z, distance, y, radius, r);
}

bool AllPoints(const Approximation& z, DD x[4], DD y[4], double distance[4][4]) {
  const int shown = z.real + z.pairs;
  const int n = shown + z.pairs;
  for (int j = 0; j < shown; ++j) {
    x[j] = z.re[j];
    y[j] = z.im[j];
  }
  for (int j = 0; j < z.pairs; ++j) {
    x[shown + j] = z.re[z.real + j];
    y[shown + j] = Neg(z.im[z.real + j]);
  }
  bool apart = true;
  for (int j = 0; j < n; ++j) {
    for (int k = j + 1; k < n; ++k) {
      distance[j][k] = distance[k][j] = DistanceDown(x[j], y[j], x[k], y[k]);
      if (!(distance[j][k] > 0)) apart = false;
    }
  }
  return apart;
}

bool DisksApart(const Approximation& z, const double distance[4][4], const DD y[4], double radius[4],
                double r[4]) {
  const int shown = z.real + z.pairs;
  const int n = shown + z.pairs;
  // A conjugate's disk is the mirror image of its upper root's.
  for (int j = 0; j < z.pairs; ++j) radius[shown + j] = radius[z.real + j];
  for (int j = 0; j < n; ++j) {
    for (int k = j + 1; k < n; ++k) {
      if (!((radius[j] + radius[k]) * kUp < distance[j][k])) return false;
    }
  }
  for (int j = z.real; j < shown; ++j) {
    if (!(radius[j] * kUp < AbsDown(y[j]))) return false;
  }
  for (int j = 0; j < shown; ++j) r[j] = radius[j];
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
