// One Newton step from each disk of a result of the fast path, for the
// nearest-root error in floating point (fast_nearest_point.cpp).
//
// A disk of double-double accuracy (about 2^-100 of its root) leaves the
// error of a point 2^-52 from the root known to some 48 bits only. So each
// root takes one Newton step: from z0, the disk's centre moved to a binary
// grid 2^-80 of the root or finer, p(z0) is computed exactly in integers
// (fast_nearest_value.cpp) and rounded once, then divided by p'(z0) in
// doubles. The root lies within rho of z0 + delta, rho from the mean value
// form p(z) - p(z0) = (z - z0) q, with q within L of p'(z0) on the disk:
// some 2^-46 of a step of at most about 2^-80 (times the condition of p'),
// so about 2^-126 of the root, where the error of a point 2^-52 from it
// needs some 2^-110. A finer grid makes longer integers for little gain.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fast_nearest_point.h"
#include "fast_path.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// Slack for a bound summed in double arithmetic from a few dozen
// nonnegative terms, each rounded to nearest.
constexpr double kSlack = 1 + 0x1p-40;

// z0 = x + i y moved to the nearest point (X + i Y) 2^e of a grid 2^-80
// of its larger part or finer, X and Y below 2^81 + 1: each part as a
// double-double exactly (the integer's leading double and the rest, below
// 2^29), and within 2^e of z0's.
struct GridPoint {
  Int128 x = 0, y = 0;
  int e = 0;
  DD re, im;
};

// 2^k, -1022 <= k <= 1023, from its bits: a product by it is exact while
// it stays a normal number.
double Pow2(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(1023 + k) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

Int128 OnGrid(DD v, int e) {
  // Both scalings exact: the grid unit is at least 2^-282, so no part is
  // scaled into the subnormals (a low part that would be is below half a
  // unit and rounds to 0 anyway), and each is rounded once, by at most
  // half a unit.
  const double up = Pow2(-e);
  return static_cast<Int128>(std::nearbyint(v.hi * up)) + static_cast<Int128>(std::nearbyint(v.lo * up));
}

DD FromGrid(Int128 n, int e) {
  const double hi = static_cast<double>(n);
  const double lo = static_cast<double>(n - static_cast<Int128>(hi));  // below 2^29: exact
  // At least 2^e >= 2^-282 unless 0, below 2^201: still normal.
  const double unit = Pow2(e);
  return {hi * unit, lo * unit};
}

GridPoint ToGrid(DD x, DD y) {
  GridPoint g;
  const double larger = std::max(std::fabs(x.hi), std::fabs(y.hi));
  g.e = std::ilogb(larger) + 1 - 81;  // |x|, |y| <= 2^(e + 81)
  g.x = OnGrid(x, g.e);
  g.y = y.hi == 0 ? 0 : OnGrid(y, g.e);
  g.re = FromGrid(g.x, g.e);
  g.im = FromGrid(g.y, g.e);
  return g;
}

bool MakeStep(const Origin& origin, const Disk& disk, RootStep& out) {
  // a_i in doubles, m 10^power within 23 roundings (below 2^-48.4 of it),
  // and above |a_i| by 2^-47.
  double a[5], ab[5];
  int degree = 0;
  for (int i = 0; i < 5; ++i) {
    const Coefficients::Exact& e = origin.exact[i];
    if (e.power < 0 || e.power > 22) return false;
    a[i] = static_cast<double>(e.m);
    for (int k = 0; k < e.power; ++k) a[i] *= 10;
    ab[i] = a[i] * (1 + 0x1p-47);
    if (e.negative) a[i] = -a[i];
    if (e.m != 0) degree = i;
  }
  // The disks lie within 2^+-200 and the coefficients below 2^140, so no
  // sum below overflows.
  const double size = std::fabs(disk.re.hi) + std::fabs(disk.im.hi);
  if (!(size > 0x1p-200 && size < 0x1p200) || !(disk.rad > 0)) return false;
  // The step starts from the grid point z0 next to the disk's centre, the
  // disk about it widened by their distance, at most 2^e in each part.
  const GridPoint g = ToGrid(disk.re, disk.im);
  const DD x = g.re, y = g.im;
  const double rad = (disk.rad + 2 * Pow2(g.e)) * kSlack;
  // p(z0) exactly, rounded to one complex double: each part within 2^-52
  // of itself.
  double Pr = 0, Pi = 0;
  if (!ValueOnGrid(origin.exact, g.x, g.y, g.e, Pr, Pi)) return false;
  const double eP = (std::fabs(Pr) + std::fabs(Pi)) * 0x1p-52 * kSlack;
  // p'(z0) in doubles from the leading parts zh of z0. Its error: the
  // roundings, some twenty of 2^-53 and the coefficients' 2^-48.4, below
  // 2^-46 of S1 = sum i |a_i| R^(i-1), R >= |z0|; and |z0 - zh| times
  // S2 = sum i (i - 1) |a_i| R^(i-2). On the disk about z0,
  // |p'(zeta) - p'(z0)| <= rad S2 at R + rad.
  const double xr = x.hi, xi = y.hi;
  double qr = 0, qi = 0;
  for (int i = degree; i >= 1; --i) {
    const double sr = qr * xr - qi * xi + i * a[i];
    qi = qr * xi + qi * xr;
    qr = sr;
  }
  const double lo = std::fabs(x.lo) + std::fabs(y.lo);
  const double R = (std::fabs(xr) + std::fabs(xi) + lo) * kSlack;
  const double Rd = (R + rad) * kSlack;
  double s1 = 0, s2 = 0, s2d = 0;
  for (int i = degree; i >= 1; --i) s1 = s1 * R + i * ab[i];
  for (int i = degree; i >= 2; --i) {
    s2 = s2 * R + i * (i - 1) * ab[i];
    s2d = s2d * Rd + i * (i - 1) * ab[i];
  }
  const double eQ = (0x1p-46 * s1 + lo * s2) * kSlack;
  const double L = (rad * s2d + eQ) * kSlack;
  const double q = std::hypot(qr, qi) * (1 - 0x1p-50);
  if (!(q > 2 * L)) return false;
  // delta = -p(z0) / p'(z0) in doubles, within 2^-47 of |p| / |p'|.
  const double den = qr * qr + qi * qi;
  out.delta_re = -(Pr * qr + Pi * qi) / den;
  out.delta_im = -(Pi * qr - Pr * qi) / den;
  const double p = std::hypot(Pr, Pi) * (1 + 0x1p-50);
  out.rho = ((eP + p * L / q) / (q - L) + 0x1p-47 * p / q) * kSlack;
  if (!(out.rho < 0x1p-60 * size)) return false;
  // |z|^2 and its relative uncertainty: z within |delta| + rho of z0.
  out.square = Add(Mul(x, x), Mul(y, y));
  const double move = (std::fabs(out.delta_re) + std::fabs(out.delta_im) + out.rho) * kSlack;
  out.square_rel = (2 * move / (std::sqrt(out.square.hi) * (1 - 0x1p-50)) + 0x1p-99) * kSlack;
  out.re = x;
  out.im = y;
  out.valid = true;
  return true;
}

}  // namespace

std::shared_ptr<const RootSteps> MakeSteps(const Origin& origin) {
  auto steps = std::make_shared<RootSteps>();
  steps->roots.resize(origin.disks.size());
  for (std::size_t j = 0; j < origin.disks.size(); ++j) {
    const Disk& disk = origin.disks[j];
    RootStep& step = steps->roots[j];
    if (disk.rad == 0) {
      step.zero = step.valid = true;
      continue;
    }
    // The lower root of a pair: its upper one's step, mirrored.
    if (j > 0 && disk.im.hi < 0) {
      step = steps->roots[j - 1];
      step.im = Neg(step.im);
      step.delta_im = -step.delta_im;
      continue;
    }
    MakeStep(origin, disk, step);
  }
  return steps;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
