// The exact polynomial at a point of a binary grid in a fixed number of
// 64-bit limbs, for the ordinary point: the same value as ValueOnGridLimbs
// (fast_nearest_value.cpp) and the same single rounding, without its
// per-operation bookkeeping of lengths.
//
// All arithmetic is modulo 2^(64 K): sums, differences and products of
// two's complement integers are exact there, so every intermediate may
// wrap and only the final values must fit. Those are bounded from the
// sizes at hand (the coefficients' bits, the point's bits and the grid's
// shift) and K is chosen from that bound; anything beyond 10 limbs, a
// grid above the units or a power of ten beyond 22 goes to the general
// code.

#include <cmath>
#include <cstdint>
#include <x86intrin.h>
#include <utility>

#include "fast_nearest_point.h"
#include "fast_path.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

using u64 = std::uint64_t;
using u128 = UInt128;

int BitLength(u128 v) {
  const u64 hi = static_cast<u64>(v >> 64), lo = static_cast<u64>(v);
  return hi != 0 ? 128 - __builtin_clzll(hi) : lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

u128 Magnitude(Int128 v) { return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v); }

// m 10^power, power 0 to 22: below 2^138, three limbs.
struct Coefficient {
  u64 w[3] = {0, 0, 0};
  bool negative = false;
  int bits = 0;
};

Coefficient CoefficientOf(const Coefficients::Exact& e) {
  u128 ten = 1;
  for (int k = 0; k < e.power; ++k) ten *= 10;
  const u128 low = static_cast<u128>(e.m) * static_cast<u64>(ten);
  const u128 high = static_cast<u128>(e.m) * static_cast<u64>(ten >> 64) + (low >> 64);
  Coefficient c;
  c.w[0] = static_cast<u64>(low);
  c.w[1] = static_cast<u64>(high);
  c.w[2] = static_cast<u64>(high >> 64);
  c.negative = e.negative;
  c.bits = c.w[2] != 0 ? 128 + 64 - __builtin_clzll(c.w[2]) : BitLength(high << 64 | static_cast<u64>(low));
  return c;
}

// Limbs of storage for every value; a step works in the first N of them.
constexpr int kMaxLimbs = 10;

template <int N>
void Negate(u64* a) {
  unsigned char c = 0;
  unsigned long long out;
#pragma GCC unroll 16
  for (int i = 0; i < N; ++i) {
    c = _subborrow_u64(c, 0, a[i], &out);
    a[i] = out;
  }
}

// a = +-(c 2^shift), 0 <= shift; limbs beyond N dropped (the modulus).
template <int N>
void SetShifted(u64* a, const Coefficient& c, int shift) {
#pragma GCC unroll 16
  for (int i = 0; i < N; ++i) a[i] = 0;
  const int limbs = shift / 64, bits = shift % 64;
  for (int j = 0; j < 4; ++j) {
    const int i = limbs + j;
    if (i >= N) break;
    const u64 high = j < 3 ? c.w[j] : 0;
    const u64 low = j > 0 ? c.w[j - 1] : 0;
    a[i] = bits == 0 ? high : (high << bits) | (low >> (64 - bits));
  }
  if (c.negative) Negate<N>(a);
}

// a += b f 2^(64 Off) (or a -= it), one limb f, modulo 2^(64 N): the
// products added as they are made, the carries of the two chains apart.
template <int N, int Off, bool Subtract>
void MultiplyAddLimb(u64* a, const u64* b, u64 f) {
  u64 carry = 0;
  unsigned char c = 0;
  unsigned long long out;
#pragma GCC unroll 16
  for (int i = Off; i < N; ++i) {
    const u128 t = static_cast<u128>(b[i - Off]) * f + carry;
    carry = static_cast<u64>(t >> 64);
    c = Subtract ? _subborrow_u64(c, a[i], static_cast<u64>(t), &out)
                 : _addcarry_u64(c, a[i], static_cast<u64>(t), &out);
    a[i] = out;
  }
}

// a += b f (or a -= b f), f >= 0 of up to four limbs.
template <int N, bool Subtract>
void MultiplyAdd(u64* a, const u64* b, const u64 f[4]) {
  if (f[0] != 0) MultiplyAddLimb<N, 0, Subtract>(a, b, f[0]);
  if (N > 1 && f[1] != 0) MultiplyAddLimb<N, 1, Subtract>(a, b, f[1]);
  if (N > 2 && f[2] != 0) MultiplyAddLimb<N, 2, Subtract>(a, b, f[2]);
  if (N > 3 && f[3] != 0) MultiplyAddLimb<N, 3, Subtract>(a, b, f[3]);
}

// a += b v, v signed below 2^127 in magnitude.
template <int N>
void MultiplyAdd(u64* a, const u64* b, Int128 v) {
  const u128 u = Magnitude(v);
  const u64 f[4] = {static_cast<u64>(u), static_cast<u64>(u >> 64), 0, 0};
  if (v < 0) {
    MultiplyAdd<N, true>(a, b, f);
  } else {
    MultiplyAdd<N, false>(a, b, f);
  }
}

// A value whose true integer fits in `from` limbs, written out to `to`.
void Extend(u64* a, int from, int to) {
  const u64 sign = (a[from - 1] >> 63) != 0 ? ~u64{0} : 0;
  for (int i = from; i < to; ++i) a[i] = sign;
}

// The steps, each in the N limbs its value needs: Horner's t = c 2^shift
// + b x; the quotient's b = c 2^shift + b1 s - b2 T (b2 null for 0); the
// imaginary part r = b1 y.
template <int N>
void RealStep(u64* t, const u64* b, const Coefficient& c, int shift, Int128 x) {
  SetShifted<N>(t, c, shift);
  MultiplyAdd<N>(t, b, x);
}
template <int N>
void QuotientStep(u64* b, const u64* b1, const u64* b2, const Coefficient& c, int shift, Int128 s,
                  const u64 T[4]) {
  SetShifted<N>(b, c, shift);
  MultiplyAdd<N>(b, b1, s);
  if (b2 != nullptr) MultiplyAdd<N, true>(b, b2, T);
}
template <int N>
void ImaginaryPart(u64* r, const u64* b1, Int128 y) {
#pragma GCC unroll 16
  for (int i = 0; i < N; ++i) r[i] = 0;
  MultiplyAdd<N>(r, b1, y);
}

using RealFn = void (*)(u64*, const u64*, const Coefficient&, int, Int128);
using QuotientFn = void (*)(u64*, const u64*, const u64*, const Coefficient&, int, Int128, const u64*);
using ImaginaryFn = void (*)(u64*, const u64*, Int128);
constexpr RealFn kRealSteps[kMaxLimbs + 1] = {nullptr,     RealStep<1>, RealStep<2>, RealStep<3>,
                                              RealStep<4>, RealStep<5>, RealStep<6>, RealStep<7>,
                                              RealStep<8>, RealStep<9>, RealStep<10>};
constexpr QuotientFn kQuotientSteps[kMaxLimbs + 1] = {
    nullptr,         QuotientStep<1>, QuotientStep<2>, QuotientStep<3>, QuotientStep<4>, QuotientStep<5>,
    QuotientStep<6>, QuotientStep<7>, QuotientStep<8>, QuotientStep<9>, QuotientStep<10>};
constexpr ImaginaryFn kImaginaryParts[kMaxLimbs + 1] = {
    nullptr,          ImaginaryPart<1>, ImaginaryPart<2>, ImaginaryPart<3>, ImaginaryPart<4>, ImaginaryPart<5>,
    ImaginaryPart<6>, ImaginaryPart<7>, ImaginaryPart<8>, ImaginaryPart<9>, ImaginaryPart<10>};

// The n-limb value a 2^scale rounded as the general code rounds it: the
// 128 leading bits of the magnitude, cut, then rounded once to a double
// (within 2^-52 of the value); false where that would overflow or fall
// below 2^-900, unless 0.
bool ToDouble(const u64* value, int n, int scale, double& out) {
  u64 a[kMaxLimbs] = {};
  for (int i = 0; i < n; ++i) a[i] = value[i];
  const bool negative = (a[n - 1] >> 63) != 0;
  if (negative) {
    unsigned char c = 0;
    unsigned long long r;
    for (int i = 0; i < n; ++i) {
      c = _subborrow_u64(c, 0, a[i], &r);
      a[i] = r;
    }
  }
  int top = n - 1;
  while (top >= 0 && a[top] == 0) --top;
  if (top < 0) {
    out = 0;
    return true;
  }
  const int lead = 63 - __builtin_clzll(a[top]);
  const int below = 64 * top + lead + 1 - 128;
  const u128 t2 = a[top];
  const u64 l1 = top >= 1 ? a[top - 1] : 0, l0 = top >= 2 ? a[top - 2] : 0;
  const int shift = 63 - lead;
  const u128 bits = shift == 0 ? (t2 << 64) | l1
                               : (t2 << (64 + shift)) | (static_cast<u128>(l1) << shift) | (l0 >> (64 - shift));
  const double v = std::ldexp(static_cast<double>(bits), below + scale);
  if (!std::isfinite(v) || std::fabs(v) < 0x1p-900) return false;
  out = negative ? -v : v;
  return true;
}

// |v|^2 in four limbs, |v| < 2^127.
void Square(Int128 v, u64 out[4]) {
  const u128 u = Magnitude(v);
  const u64 lo = static_cast<u64>(u), hi = static_cast<u64>(u >> 64);
  const u128 ll = static_cast<u128>(lo) * lo, lh = static_cast<u128>(lo) * hi, hh = static_cast<u128>(hi) * hi;
  // ll + 2 lh 2^64 + hh 2^128, lh < 2^127 so 2 lh fits.
  const u128 cross = lh << 1;
  unsigned char c = 0;
  unsigned long long r;
  out[0] = static_cast<u64>(ll);
  c = _addcarry_u64(0, static_cast<u64>(ll >> 64), static_cast<u64>(cross), &r);
  out[1] = r;
  c = _addcarry_u64(c, static_cast<u64>(hh), static_cast<u64>(cross >> 64), &r);
  out[2] = r;
  out[3] = static_cast<u64>(hh >> 64) + c;
}

void AddTo(u64 a[4], const u64 b[4]) {
  unsigned char c = 0;
  unsigned long long r;
  for (int i = 0; i < 4; ++i) {
    c = _addcarry_u64(c, a[i], b[i], &r);
    a[i] = r;
  }
}

// 2^(down degree) p(z), z = (x + i y) 2^-down, as ValueOnGridLimbs sets it
// out: Horner's rule for a real point; for a complex one the remainder of
// p divided by x^2 - S x + T, S = 2 X, T = X^2 + Y^2, with B_k = a_k
// 2^(down (degree - k)) + S B_(k+1) - T B_(k+2), then (a_0 2^(down
// degree) + X B_1 - T B_2) + i Y B_1. The value of the step of a_k is
// below 2^(limbs(k) 64 - 1), limbs(k) = ceil((cbits + (degree - k) m + 9)
// / 64): that step works modulo 2^(64 limbs(k)), the values it reads
// first written out to its length.
bool Evaluate(const Coefficient a[5], int degree, Int128 x, Int128 y, int down, int cbits, int m,
              double& re, double& im) {
  const int scale = -down * degree;
  const auto limbs = [&](int k) { return (cbits + (degree - k) * m + 9 + 63) / 64; };
  u64 buffers[3][kMaxLimbs];
  if (y == 0) {
    u64 *b = buffers[0], *t = buffers[1];
    int n = limbs(degree);
    SetShifted<kMaxLimbs>(b, a[degree], 0);
    for (int k = degree - 1; k >= 0; --k) {
      const int next = limbs(k);
      Extend(b, n, next);
      n = next;
      kRealSteps[n](t, b, a[k], down * (degree - k), x);
      std::swap(b, t);
    }
    im = 0;
    return ToDouble(b, n, scale, re);
  }
  u64 T[4], y2[4];
  Square(x, T);
  Square(y, y2);
  AddTo(T, y2);
  const Int128 s = 2 * x;
  u64 *b2 = buffers[0], *b1 = buffers[1], *b = buffers[2];
  int n2 = kMaxLimbs, n1 = limbs(degree);
  for (int i = 0; i < kMaxLimbs; ++i) b2[i] = 0;
  SetShifted<kMaxLimbs>(b1, a[degree], 0);
  for (int k = degree - 1; k >= 0; --k) {
    const int n = limbs(k);
    Extend(b1, n1, n);
    if (n2 < n) Extend(b2, n2, n);
    kQuotientSteps[n](b, b1, k + 2 <= degree ? b2 : nullptr, a[k], down * (degree - k), k == 0 ? x : s, T);
    if (k == 0) {
      u64 imag[kMaxLimbs];
      kImaginaryParts[n](imag, b1, y);
      return ToDouble(b, n, scale, re) && ToDouble(imag, n, scale, im);
    }
    u64* oldest = b2;
    b2 = b1;
    n2 = n1;
    b1 = b;
    n1 = n;
    b = oldest;
  }
  return false;  // degree >= 1: the loop returns
}

}  // namespace

bool ValueOnGridFixed(const Coefficients::Exact exact[5], Int128 x, Int128 y, int e, double& re,
                      double& im) {
  if (e > 0) return false;
  Coefficient a[5];
  int degree = 0, cbits = 0;
  for (int i = 0; i < 5; ++i) {
    if (exact[i].power < 0 || exact[i].power > 22) return false;
    a[i] = CoefficientOf(exact[i]);
    if (exact[i].m != 0) degree = i;
    cbits = a[i].bits > cbits ? a[i].bits : cbits;
  }
  if (degree < 1) return false;
  // Each term a_i Z^(i-k) 2^(down (degree - i)) of a value below
  // 2^(cbits + (degree - k) M), |Z| < 2^(zbits + 1/2) <= 2^M; five of
  // them 3 bits more, the remainder's values 8 (as in the general code),
  // and a sign bit.
  const int down = -e;
  const int zbits = BitLength(Magnitude(x)) > BitLength(Magnitude(y)) ? BitLength(Magnitude(x))
                                                                       : BitLength(Magnitude(y));
  if (zbits > 106) return false;
  const int m = down > zbits + 1 ? down : zbits + 1;
  if (cbits + degree * m + 9 > 64 * kMaxLimbs) return false;
  return Evaluate(a, degree, x, y, down, cbits, m, re, im);
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
