// The roots approximated: Aberth's iteration in double arithmetic from
// points on a circle, then Newton steps whose residual is taken in
// double-double, which bring each simple root to about 100 bits. Nothing
// here needs to be right: the proof (fast_certify.cpp) checks the result.

#include <algorithm>
#include <cmath>
#include <complex>

#include "fast_eval.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

using Complex = std::complex<double>;

// Plain complex arithmetic: the library's division and modulus guard
// against overflow and NaN at many times the cost, and nothing here comes
// near the range's ends (the proof checks every result anyway).
inline Complex Mul(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline Complex Div(Complex a, Complex b) {
  const double n = b.real() * b.real() + b.imag() * b.imag();
  return {(a.real() * b.real() + a.imag() * b.imag()) / n,
          (a.imag() * b.real() - a.real() * b.imag()) / n};
}
inline double Norm(Complex a) { return a.real() * a.real() + a.imag() * a.imag(); }

// p and p' at z, the coefficients rounded to double, monic.
void Horner(const double* a, int d, Complex z, Complex& p, Complex& dp) {
  p = 1;
  dp = 0;
  for (int i = d - 1; i >= 0; --i) {
    dp = Mul(dp, z) + p;
    p = Mul(p, z) + a[i];
  }
}

// Aberth's iteration: settled, not settled within the steps, or failed
// (a start or a step not finite).
enum class Iteration { kSettled, kUnsettled, kFailed };
Iteration Aberth(const double* a, int d, Complex* z) {
  // Starting points on the circle of the roots' geometric mean modulus,
  // turned off the real axis so that no two start as conjugates.
  const double radius = std::pow(std::fabs(a[0]), 1.0 / d);
  if (!(radius > 0) || !std::isfinite(radius)) return Iteration::kFailed;
  static const double kAngle = 0.7;
  for (int j = 0; j < d; ++j) z[j] = std::polar(radius, (2 * M_PI * j + kAngle) / d);
  // The largest step of each sweep relative to its point (squared), and
  // the least of them so far: near a multiple root or two roots closer
  // than doubles resolve, the iteration ends up moving the points by the
  // rounding's noise, about 2^-26 of them, without ever settling below
  // 2^-30. Once a sweep's steps have been within 2^-12 of their points and
  // kStale sweeps since have not halved that, the points are taken as they
  // are: more sweeps only stir the noise, and cost as much as all the rest
  // of the double-double route. Most equations settle within eight
  // sweeps, which skip the count and its division.
  constexpr int kStale = 4, kWatched = 8;
  double least = 1;
  int stale = 0;
  for (int step = 0; step < 80; ++step) {
    bool settled = true;
    double largest = 0;
    for (int j = 0; j < d; ++j) {
      Complex p, dp;
      Horner(a, d, z[j], p, dp);
      if (p == 0.0) continue;
      const Complex n = Div(p, dp);
      Complex sum = 0;
      for (int k = 0; k < d; ++k) {
        if (k != j) sum += Div(1.0, z[j] - z[k]);
      }
      const Complex w = Div(n, 1.0 - Mul(n, sum));
      if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) return Iteration::kFailed;
      z[j] -= w;
      if (Norm(w) > 0x1p-60 * Norm(z[j])) settled = false;
      if (step >= kWatched) largest = std::max(largest, Norm(w) / Norm(z[j]));
    }
    if (settled) return Iteration::kSettled;
    if (step < kWatched) continue;
    if (largest < 0.5 * least) {
      least = largest;
      stale = 0;
    } else if (least < 0x1p-24 && ++stale == kStale) {
      return Iteration::kUnsettled;
    }
  }
  return Iteration::kUnsettled;
}

// Newton's step with the residual in double-double: x -= p(x) / p'(x).
void PolishReal(const Coefficients& c, const double* a, DD& x) {
  for (int step = 0; step < 2; ++step) {
    DD value;
    double err;
    EvaluateReal(c, x, value, err);
    double dp = 0, p = 1;
    for (int i = c.degree - 1; i >= 0; --i) {
      dp = dp * x.hi + p;
      p = p * x.hi + a[i];
    }
    const double lead = c.a[c.degree].hi;
    x = Add(x, FromDouble(-(value.hi / lead) / dp));
  }
}

void PolishComplex(const Coefficients& c, const double* a, DD& x, DD& y) {
  for (int step = 0; step < 2; ++step) {
    DD re, im;
    double err;
    EvaluateComplex(c, x, y, re, im, err);
    Complex p, dp;
    Horner(a, c.degree, Complex(x.hi, y.hi), p, dp);
    const Complex delta = Div(Complex(re.hi, im.hi) / c.a[c.degree].hi, dp);
    x = Add(x, FromDouble(-delta.real()));
    y = Add(y, FromDouble(-delta.imag()));
  }
}

}  // namespace

bool Approximate(const Coefficients& c, Approximation& out) {
  const int d = c.degree;
  double a[5];
  const long double lead = static_cast<long double>(c.a[d].hi) + c.a[d].lo;
  for (int i = 0; i < d; ++i) {
    a[i] = static_cast<double>((static_cast<long double>(c.a[i].hi) + c.a[i].lo) / lead);
  }
  // Near roots can keep the iteration in doubles from settling, their
  // noise above its test: such points are still taken on, to be polished
  // together (fast_refine.cpp) when the proof fails.
  out = Approximation();
  Complex* z = out.points;
  if (Aberth(a, d, z) == Iteration::kFailed) return false;
  out.iterated = true;
  // Real where the imaginary part is within the iteration's noise; the
  // others must pair with their conjugates.
  int real = 0, upper = 0, lower = 0;
  Complex up[2];
  double re[4];
  for (int j = 0; j < d; ++j) {
    if (z[j].imag() * z[j].imag() <= 0x1p-60 * Norm(z[j])) {
      re[real++] = z[j].real();
    } else if (z[j].imag() > 0) {
      // Three upper points (an unsettled iteration may leave them) are no
      // quartic's pairs.
      if (upper == 2) return false;
      up[upper++] = z[j];
    } else {
      ++lower;
    }
  }
  if (upper != lower || upper > 2) return false;
  out.real = real;
  out.pairs = upper;
  for (int j = 0; j < real; ++j) {
    out.re[j] = FromDouble(re[j]);
    out.im[j] = DD();
    PolishReal(c, a, out.re[j]);
  }
  for (int j = 0; j < upper; ++j) {
    DD& x = out.re[real + j];
    DD& y = out.im[real + j];
    x = FromDouble(up[j].real());
    y = FromDouble(up[j].imag());
    PolishComplex(c, a, x, y);
    // Polishing a pair near the axis may land on its lower root, whose
    // conjugate is the upper one the pair stands for.
    if (y.hi < 0) y = Neg(y);
  }
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
