#pragma once

// The value of the integer polynomial at a double-double point, with a
// bound of its rounding errors, for the polishing steps and the proof.

#include "fast_path.h"

namespace exact {
namespace detail {
namespace fast {

// Each double-double operation errs by less than 8 u^2 of its operands'
// size; 32 u^2 leaves room for the analysis' slack.
constexpr double kOpError = 32 * 0x1p-106;
// The bound itself is summed in double arithmetic, a few dozen roundings of
// nonnegative terms each within a factor 1 + 2^-53: this factor covers them.
constexpr double kBoundSlack = 1 + 0x1p-44;

// p(x) for real x: value and err >= |value - p(x)|. By Horner's rule, where
// a step s x + a errs by at most kOpError (3 |s| |x| + |a|) besides the
// error carried in s times |x|.
// The coefficients' own error adds kCoefficientError sum |a_i| |x|^i.
inline void EvaluateReal(const Coefficients& c, DD x, DD& value, double& err) {
  DD s = c.a[c.degree];
  double e = 0, size = AbsUp(s);
  const double ax = AbsUp(x);
  for (int i = c.degree - 1; i >= 0; --i) {
    const double as = AbsUp(s);
    s = Add(Mul(s, x), c.a[i]);
    e = e * ax + kOpError * (3 * as * ax + AbsUp(c.a[i]));
    size = size * ax + AbsUp(c.a[i]);
  }
  value = s;
  err = (e + kCoefficientError * size) * kBoundSlack;
}

// p(x + i y): value re + i im, and err >= |re - Re p| + |im - Im p|. In the
// norm |u| + |v| of u + i v a product obeys |e z| <= |e| |z| too; a step
// s z + a makes four products and three sums, within kOpError (4 M + |a|),
// M = (|Re s| + |Im s|)(|x| + |y|).
inline void EvaluateComplex(const Coefficients& c, DD x, DD y, DD& re, DD& im, double& err) {
  DD sr = c.a[c.degree], si;
  double e = 0, size = AbsUp(sr);
  const double az = AbsUp(x) + AbsUp(y);
  for (int i = c.degree - 1; i >= 0; --i) {
    const double m = (AbsUp(sr) + AbsUp(si)) * az;
    const DD r = Add(Sub(Mul(sr, x), Mul(si, y)), c.a[i]);
    si = Add(Mul(sr, y), Mul(si, x));
    sr = r;
    e = e * az + kOpError * (4 * m + AbsUp(c.a[i]));
    size = size * az + AbsUp(c.a[i]);
  }
  re = sr;
  im = si;
  err = (e + kCoefficientError * size) * kBoundSlack;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
