// One Newton step from each disk of a result of the fast path, for the
// nearest-root error in floating point (fast_nearest_point.cpp).
//
// A disk of double-double accuracy (about 2^-100 of its root) leaves the
// error of a point 2^-52 from the root known to some 48 bits only. So each
// root takes one Newton step: p at the disk's centre z0 summed as an exact
// expansion of error-free products and sums (its value, some 2^-100 of
// the terms, then known to about 2^-140 of them), divided by p'(z0) in
// doubles. The root lies within rho of z0 + delta, rho from the mean value
// form p(z) - p(z0) = (z - z0) q, with q within L of p'(z0) on the disk.

#include <cmath>
#include <cstdint>

#include "fast_nearest_point.h"
#include "fast_path.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// Slack for a bound summed in double arithmetic from a few dozen
// nonnegative terms, each rounded to nearest.
constexpr double kSlack = 1 + 0x1p-40;

// Terms of an exact sum, with a bound of what was left out of it.
struct Terms {
  double t[32];
  int n = 0;
  double dropped = 0;  // |the exact sum - the sum of t| <= dropped
  bool overflow = false;

  void Add(double a) {
    if (a != 0) t[n++] = a;
  }
  // a b, exactly as two terms; a product too small for Dekker's product to
  // be exact under gradual underflow is bounded instead.
  void AddProduct(double a, double b) {
    const double p = a * b;
    if (!Check(a, b, p)) return;
    const DD e = TwoProd(a, b);
    Add(e.hi);
    Add(e.lo);
  }
  // a b rounded, as one term, its rounding (at most 2^-53 of it) bounded:
  // for the products some 2^-100 below the value, whose rounding is far
  // below what the sum needs.
  void AddRounded(double a, double b) {
    const double p = a * b;
    if (!Check(a, b, p)) return;
    Add(p);
    dropped += std::fabs(p) * 0x1p-53;
  }
  // Only |a| |b| bounded: for the products some 2^-150 below the value.
  void Bound(double a, double b) { dropped += std::fabs(a) * std::fabs(b) * kSlack + 0x1p-1074; }

 private:
  // False, the product's size bounded or overflow set, when it is out of
  // the range where Dekker's product is exact.
  bool Check(double a, double b, double p) {
    if (p == 0 && (a == 0 || b == 0)) return false;
    const double size = std::fabs(p);
    if (size > 0x1p900 || std::fabs(a) > 0x1p990 || std::fabs(b) > 0x1p990) {
      overflow = true;
      return false;
    }
    if (size < 0x1p-900) {
      Bound(a, b);
      return false;
    }
    return true;
  }
};

// The leading k components of the sum of the terms, by distillation: a
// pass of two-sums from the first term up keeps the sum exact, the running
// sum last and the errors before it; passes repeat until the last term
// stays put (under cancellation the first pass leaves it far from the
// sum), which then is the next component. What remains is bounded in
// `dropped`. The terms are used up.
void Distill(Terms& s, double* out, int k) {
  for (int c = 0; c < k; ++c) {
    if (s.n == 0) {
      out[c] = 0;
      continue;
    }
    double last = NAN;
    // The later components, sums of errors some 2^-53 below the one
    // before, take one pass each.
    const int least = c == 0 ? 2 : 1, most = c == 0 ? 8 : 1;
    for (int pass = 0; pass < most && (pass < least || s.t[s.n - 1] != last); ++pass) {
      last = s.t[s.n - 1];
      double sum = s.t[0];
      int m = 0;
      for (int i = 1; i < s.n; ++i) {
        const DD e = TwoSum(sum, s.t[i]);
        sum = e.hi;
        if (e.lo != 0) s.t[m++] = e.lo;  // exact sums leave no error
      }
      s.t[m++] = sum;
      s.n = m;
    }
    out[c] = s.t[--s.n];
  }
  double rest = 0;
  for (int i = 0; i < s.n; ++i) rest += std::fabs(s.t[i]);
  s.dropped = (s.dropped + rest) * kSlack;
  s.n = 0;
}

constexpr int kParts = 3;  // components kept of each Horner value

// An expansion of kParts components and a bound of its error.
struct Expansion {
  double c[kParts] = {};
  double err = 0;
};

// The exact coefficient (-1)^negative m 10^power as four terms: m split in
// two doubles, each times an exact power of ten. False when 10^power is no
// double.
bool ExactTerms(const Coefficients::Exact& e, double t[4]) {
  static const double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (e.m == 0) {
    t[0] = t[1] = t[2] = t[3] = 0;
    return true;
  }
  if (e.power < 0 || e.power > 22) return false;
  // The top 53 bits of the 64 and the low 11: both exact doubles.
  const double mh = static_cast<double>(e.m & ~std::uint64_t{0x7FF});
  const double ml = static_cast<double>(e.m & 0x7FF);
  const DD a = TwoProd(mh, kTens[e.power]);
  const DD b = TwoProd(ml, kTens[e.power]);
  const double sign = e.negative ? -1 : 1;
  t[0] = sign * a.hi;
  t[1] = sign * a.lo;
  t[2] = sign * b.hi;
  t[3] = sign * b.lo;
  return true;
}

// p(x + i y) at the double-double point, the value's real and imaginary
// parts each an expansion. A step s z + a is summed exactly from the
// products of the components; the error carried in s grows by |z| in the
// norm |re| + |im| of the error.
bool EvaluateExact(const double coeff[5][4], int degree, DD x, DD y, Expansion& re, Expansion& im) {
  Terms t;
  for (int k = 0; k < 4; ++k) t.Add(coeff[degree][k]);
  Distill(t, re.c, kParts);
  re.err = t.dropped;
  im = Expansion();
  const bool real = y.hi == 0;
  const double zx[2] = {x.hi, x.lo}, zy[2] = {y.hi, y.lo};
  const double az = (std::fabs(x.hi) + std::fabs(x.lo) + std::fabs(y.hi) + std::fabs(y.lo)) * kSlack;
  for (int i = degree - 1; i >= 0; --i) {
    Terms r, m;
    // s z from the components c0, c1, c2 of s, each some 2^-53 of the one
    // before, and z's hi and lo alike: the products near s z or 2^-53 of
    // it exactly, those near 2^-106 of it rounded, c2 lo only bounded.
    // Each bound holds whatever the sizes turn out to be.
    const auto add = [](Terms& t, double a, const double* z, double sign) {
      t.AddProduct(sign * a, z[0]);
      t.AddProduct(sign * a, z[1]);
    };
    const auto add_small = [](Terms& t, const double* c, const double* z, double sign) {
      t.AddProduct(sign * c[1], z[0]);
      t.AddRounded(sign * c[1], z[1]);
      t.AddRounded(sign * c[2], z[0]);
      t.Bound(c[2], z[1]);
    };
    add(r, re.c[0], zx, 1);
    add_small(r, re.c, zx, 1);
    if (!real) {
      add(r, im.c[0], zy, -1);
      add_small(r, im.c, zy, -1);
      add(m, re.c[0], zy, 1);
      add_small(m, re.c, zy, 1);
      add(m, im.c[0], zx, 1);
      add_small(m, im.c, zx, 1);
    }
    for (int k = 0; k < 4; ++k) r.Add(coeff[i][k]);
    if (r.overflow || m.overflow) return false;
    const double carried = (re.err + im.err) * az * kSlack;
    Distill(r, re.c, kParts);
    Distill(m, im.c, kParts);
    re.err = carried + r.dropped;
    im.err = m.dropped;
  }
  return true;
}

bool MakeStep(const Origin& origin, const Disk& disk, RootStep& out) {
  double coeff[5][4];
  // a_i in doubles, m 10^power within 23 roundings (below 2^-48.4 of it),
  // and above |a_i| by 2^-47.
  double a[5], ab[5];
  int degree = 0;
  for (int i = 0; i < 5; ++i) {
    const Coefficients::Exact& e = origin.exact[i];
    if (!ExactTerms(e, coeff[i])) return false;
    a[i] = static_cast<double>(e.m);
    for (int k = 0; k < e.power; ++k) a[i] *= 10;
    ab[i] = a[i] * (1 + 0x1p-47);
    if (e.negative) a[i] = -a[i];
    if (e.m != 0) degree = i;
  }
  const DD x = disk.re, y = disk.im;
  // The disks lie within 2^+-200 and the coefficients below 2^140, so no
  // sum below overflows.
  const double size = std::fabs(x.hi) + std::fabs(y.hi);
  if (!(size > 0x1p-200 && size < 0x1p200) || !(disk.rad > 0)) return false;
  Expansion pr, pi;
  if (!EvaluateExact(coeff, degree, x, y, pr, pi)) return false;
  // p(z0) as one complex double and its error bound.
  const double Pr = pr.c[0], Pi = pi.c[0];
  const double eP =
      (pr.err + pi.err + std::fabs(pr.c[1]) + std::fabs(pr.c[2]) + std::fabs(pi.c[1]) + std::fabs(pi.c[2])) *
      kSlack;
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
  const double Rd = (R + disk.rad) * kSlack;
  double s1 = 0, s2 = 0, s2d = 0;
  for (int i = degree; i >= 1; --i) s1 = s1 * R + i * ab[i];
  for (int i = degree; i >= 2; --i) {
    s2 = s2 * R + i * (i - 1) * ab[i];
    s2d = s2d * Rd + i * (i - 1) * ab[i];
  }
  const double eQ = (0x1p-46 * s1 + lo * s2) * kSlack;
  const double L = (disk.rad * s2d + eQ) * kSlack;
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
