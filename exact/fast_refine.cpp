// Roots closer together than double arithmetic resolves (a near-double
// real root, a pair whose imaginary part is 1e-8 of its real part) come
// out of Aberth's iteration in doubles only to about the square root of
// the rounding unit, and Newton's steps, which each root takes as if the
// other were not there, barely move them. Here all the roots take
// Aberth's steps together with p and p' in double-double, so that the
// repulsion of the near root is in every step: each step then squares
// the error, down to the double-double residual's noise. As there,
// nothing here needs to be right: the proof checks the result.

#include <cmath>
#include <complex>

#include "fast_eval.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

using Complex = std::complex<double>;

struct ComplexDD {
  DD re, im;
};

inline ComplexDD Mul(const ComplexDD& a, const ComplexDD& b) {
  return {Sub(Mul(a.re, b.re), Mul(a.im, b.im)), Add(Mul(a.re, b.im), Mul(a.im, b.re))};
}

inline Complex ToComplex(const ComplexDD& a) { return {a.re.hi + a.re.lo, a.im.hi + a.im.lo}; }

inline Complex Div(Complex a, Complex b) {
  const double n = b.real() * b.real() + b.imag() * b.imag();
  return {(a.real() * b.real() + a.imag() * b.imag()) / n, (a.imag() * b.real() - a.real() * b.imag()) / n};
}

inline double Modulus(const ComplexDD& a) { return std::hypot(a.re.hi, a.im.hi); }

// Two points nearer than this, relative to their size, are restarted
// apart; the ones the iteration in doubles leaves this near are its least
// accurate, and two at the same point would stall Aberth's sum.
constexpr double kNear = 0x1p-20;
// Steps at most: Aberth's step about cubes the error, so from 2^-26 three
// reach the residual's noise.
constexpr int kSteps = 4;
// A step this small relative to its root is about the noise.
constexpr double kSettled = 0x1p-90;
// An imaginary part this small relative to its root is taken as real: a
// real root's is the noise of about 2^-100 (2^-80 beside a root 1e-8
// away), a pair's of the random equations 1e-10 or more; one misread
// either way fails the proof and goes on.
constexpr double kFlat = 0x1p-60;

}  // namespace

bool Refine(const Coefficients& c, Approximation& z) {
  const int n = c.degree;
  if (z.real + 2 * z.pairs != n) return false;
  ComplexDD x[4];
  const int shown = z.real + z.pairs;
  for (int j = 0; j < shown; ++j) x[j] = {z.re[j], z.im[j]};
  for (int j = 0; j < z.pairs; ++j) x[shown + j] = {z.re[z.real + j], Neg(z.im[z.real + j])};
  // Near points restarted about their midpoint, a little apart and turned
  // off the axis, so that they may settle as two real roots or as a pair.
  const Complex turn = std::polar(1.0, 0.7);
  for (int j = 0; j < n; ++j) {
    for (int k = j + 1; k < n; ++k) {
      const ComplexDD d = {Sub(x[j].re, x[k].re), Sub(x[j].im, x[k].im)};
      const double size = std::fmax(Modulus(x[j]), Modulus(x[k]));
      const double apart = Modulus(d);
      if (!(apart < kNear * size)) continue;
      const ComplexDD mid = {Mul(Add(x[j].re, x[k].re), FromDouble(0.5)),
                             Mul(Add(x[j].im, x[k].im), FromDouble(0.5))};
      const Complex h = turn * std::fmax(apart / 2, 0x1p-40 * size);
      x[j] = {Add(mid.re, FromDouble(h.real())), Add(mid.im, FromDouble(h.imag()))};
      x[k] = {Sub(mid.re, FromDouble(h.real())), Sub(mid.im, FromDouble(h.imag()))};
    }
  }
  for (int step = 0; step < kSteps; ++step) {
    bool settled = true;
    for (int j = 0; j < n; ++j) {
      // p and p' at x[j] by Horner's rule in double-double.
      ComplexDD p = {c.a[n], DD()}, dp;
      for (int i = n - 1; i >= 0; --i) {
        const ComplexDD t = Mul(dp, x[j]);
        dp = {Add(t.re, p.re), Add(t.im, p.im)};
        const ComplexDD s = Mul(p, x[j]);
        p = {Add(s.re, c.a[i]), s.im};
      }
      const Complex value = ToComplex(p), slope = ToComplex(dp);
      if (value == 0.0) continue;
      const Complex newton = Div(value, slope);
      Complex sum = 0;
      for (int k = 0; k < n; ++k) {
        if (k == j) continue;
        sum += Div(1.0, ToComplex({Sub(x[j].re, x[k].re), Sub(x[j].im, x[k].im)}));
      }
      const Complex w = Div(newton, 1.0 - newton * sum);
      if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) return false;
      x[j] = {Add(x[j].re, FromDouble(-w.real())), Add(x[j].im, FromDouble(-w.imag()))};
      if (std::abs(w) > kSettled * Modulus(x[j])) settled = false;
    }
    if (settled) break;
  }
  // Real, upper and lower points: a pair for each upper one.
  Approximation out;
  int lower = 0;
  ComplexDD upper[2];
  for (int j = 0; j < n; ++j) {
    if (std::fabs(x[j].im.hi) <= kFlat * Modulus(x[j])) {
      out.re[out.real++] = x[j].re;
    } else if (x[j].im.hi > 0) {
      if (out.pairs == 2) return false;
      upper[out.pairs++] = x[j];
    } else {
      ++lower;
    }
  }
  if (lower != out.pairs) return false;
  for (int j = 0; j < out.pairs; ++j) {
    out.re[out.real + j] = upper[j].re;
    out.im[out.real + j] = upper[j].im;
  }
  z = out;
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
