// The starting points of the iteration: approximate roots of one factor in
// extended precision, from the Newton polygon and Aberth's method.

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// cos + i sin of the angle of the m-th of `count` starting points on the
// circle of the e-th edge of the Newton polygon (count 1 to 4, m and e 0
// to 3), each computed once.
std::complex<long double> Unit(slong m, slong count, int e) {
  static const auto* table = [] {
    auto* t = new std::complex<long double>[4 * 4 * 4];
    for (int c = 1; c <= 4; ++c) {
      for (int k = 0; k < 4; ++k) {
        for (int edge = 0; edge < 4; ++edge) {
          const long double angle = 6.283185307179586477L * static_cast<long double>(k) /
                                        static_cast<long double>(c) + 0.7L + 1.1L * edge;
          t[((c - 1) * 4 + k) * 4 + edge] = std::polar(1.0L, angle);
        }
      }
    }
    return t;
  }();
  return table[((count - 1) * 4 + m) * 4 + e];
}

}  // namespace

// Approximate roots of p(2^k y) in y, by Aberth's iteration in extended
// precision; the scale brings the roots near 1 and the coefficients,
// divided by the largest, stay inside the extended range for any
// polynomial within kMaxDigits.
void Seeds(const fmpz* g, slong d, slong k, std::complex<long double>* z, int iterations) {
  long double a[5] = {0, 0, 0, 0, 0};
  slong exps[5];
  double mant[5];
  slong top = std::numeric_limits<slong>::min();
  for (slong i = 0; i <= d; ++i) {
    mant[i] = 0;
    exps[i] = 0;
    if (fmpz_is_zero(g + i)) continue;
    mant[i] = fmpz_get_d_2exp(&exps[i], g + i);
    exps[i] += k * i;
    top = std::max(top, exps[i]);
  }
  for (slong i = 0; i <= d; ++i) {
    if (mant[i] != 0) a[i] = std::ldexp(static_cast<long double>(mant[i]), static_cast<int>(exps[i] - top));
  }
  // Starting points on circles whose radii come from the upper convex hull
  // of the points (i, log2 |a_i|) (the Newton polygon): an edge from i to j
  // carries j - i roots of about that size, so that roots of very different
  // sizes start on circles of their own sizes.
  double logs[5];
  for (slong i = 0; i <= d; ++i) {
    logs[i] = mant[i] == 0 ? -HUGE_VAL
                           : std::log2(std::fabs(mant[i])) + static_cast<double>(exps[i] - top);
  }
  slong hull[5];
  int size = 0;
  for (slong i = 0; i <= d; ++i) {
    if (mant[i] == 0) continue;
    while (size >= 2) {
      const slong p = hull[size - 2], q = hull[size - 1];
      // q lies on or under the segment from p to i
      if ((logs[q] - logs[p]) * static_cast<double>(i - p) <=
          (logs[i] - logs[p]) * static_cast<double>(q - p)) {
        --size;
      } else {
        break;
      }
    }
    hull[size++] = i;
  }
  slong next = 0;
  for (int e = 0; e + 1 < size; ++e) {
    const slong i = hull[e], j = hull[e + 1];
    const long double radius = std::exp2(static_cast<long double>((logs[i] - logs[j]) / static_cast<double>(j - i)));
    for (slong m = 0; m < j - i && next < d; ++m) {
      z[next++] = radius * Unit(m, j - i, e);
    }
  }
  for (; next < d; ++next) z[next] = std::polar(1.0L, 0.3L + static_cast<long double>(next));
  // Complex arithmetic written out: the library's division and modulus
  // guard against overflow that cannot happen with these coefficients, at
  // many times the cost.
  using C = std::complex<long double>;
  // One x87 division for a complex one: the reciprocal of |b|^2.
  auto div = [](C a, C b) {
    const long double r = 1 / (b.real() * b.real() + b.imag() * b.imag());
    return C((a.real() * b.real() + a.imag() * b.imag()) * r,
             (a.imag() * b.real() - a.real() * b.imag()) * r);
  };
  auto mul = [](C a, C b) {
    return C(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
  };
  auto norm = [](C a) { return a.real() * a.real() + a.imag() * a.imag(); };
  // A root whose step fell below 1e-15 of its size is at the limit of the
  // extended precision after that (cubic) step: it is left as it is while
  // the others converge.
  bool done[4] = {false, false, false, false};
  for (int iteration = 0; iteration < iterations; ++iteration) {
    bool all = true;
    for (slong j = 0; j < d; ++j) {
      if (done[j]) continue;
      C p = a[d], dp = 0;
      for (slong i = d - 1; i >= 0; --i) {
        dp = mul(dp, z[j]) + p;
        p = mul(p, z[j]) + a[i];
      }
      if (norm(p) == 0) {
        done[j] = true;
        continue;
      }
      const C ratio = div(p, dp);
      C sum = 0;
      for (slong l = 0; l < d; ++l) {
        if (l != j) sum += div(C(1), z[j] - z[l]);
      }
      const C w = div(ratio, C(1) - mul(ratio, sum));
      if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) {
        all = false;
        continue;
      }
      z[j] -= w;
      const long double size = norm(z[j]);
      done[j] = (size > 0 ? norm(w) / size : norm(w)) < 1e-30L;
      all = all && done[j];
    }
    if (all) break;
  }
}

}  // namespace detail
}  // namespace exact
