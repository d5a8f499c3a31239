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

template <int K>
struct Fixed {
  u64 w[K];
};

template <int K>
void Negate(Fixed<K>& a) {
  unsigned char c = 0;
  unsigned long long out;
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) {
    c = _subborrow_u64(c, 0, a.w[i], &out);
    a.w[i] = out;
  }
}

// a = +-(c 2^shift), 0 <= shift; limbs beyond K dropped (the modulus).
template <int K>
void SetShifted(Fixed<K>& a, const Coefficient& c, int shift) {
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) a.w[i] = 0;
  const int limbs = shift / 64, bits = shift % 64;
  for (int j = 0; j < 4; ++j) {
    const int i = limbs + j;
    if (i >= K) break;
    const u64 high = j < 3 ? c.w[j] : 0;
    const u64 low = j > 0 ? c.w[j - 1] : 0;
    a.w[i] = bits == 0 ? high : (high << bits) | (low >> (64 - bits));
  }
  if (c.negative) Negate(a);
}

// r = b u, u = u0 + 2^64 u1 >= 0, modulo 2^(64 K); r not b.
template <int K>
void Multiply(const Fixed<K>& b, u64 u0, u64 u1, Fixed<K>& r) {
  u64 carry = 0;
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) {
    const u128 t = static_cast<u128>(b.w[i]) * u0 + carry;
    r.w[i] = static_cast<u64>(t);
    carry = static_cast<u64>(t >> 64);
  }
  if (u1 == 0) return;
  carry = 0;
#pragma GCC unroll 16
  for (int i = 1; i < K; ++i) {
    const u128 t = static_cast<u128>(b.w[i - 1]) * u1 + r.w[i] + carry;
    r.w[i] = static_cast<u64>(t);
    carry = static_cast<u64>(t >> 64);
  }
}

// a += b f 2^(64 Off) (or a -= it), one limb f, modulo 2^(64 K): the
// products added as they are made, the carries of the two chains apart.
template <int K, int Off, bool Subtract>
void MultiplyAddLimb(Fixed<K>& a, const Fixed<K>& b, u64 f) {
  u64 carry = 0;
  unsigned char c = 0;
  unsigned long long out;
#pragma GCC unroll 16
  for (int i = Off; i < K; ++i) {
    const u128 t = static_cast<u128>(b.w[i - Off]) * f + carry;
    carry = static_cast<u64>(t >> 64);
    c = Subtract ? _subborrow_u64(c, a.w[i], static_cast<u64>(t), &out)
                 : _addcarry_u64(c, a.w[i], static_cast<u64>(t), &out);
    a.w[i] = out;
  }
}

// a += b f (or a -= b f), f >= 0 of up to four limbs (zero limbs above fn).
template <int K, bool Subtract>
void MultiplyAdd(Fixed<K>& a, const Fixed<K>& b, const u64 f[4]) {
  if (f[0] != 0) MultiplyAddLimb<K, 0, Subtract>(a, b, f[0]);
  if (f[1] != 0) MultiplyAddLimb<K, 1, Subtract>(a, b, f[1]);
  if (f[2] != 0) MultiplyAddLimb<K, 2, Subtract>(a, b, f[2]);
  if (f[3] != 0) MultiplyAddLimb<K, 3, Subtract>(a, b, f[3]);
}

// a += b v, v signed below 2^127 in magnitude.
template <int K>
void MultiplyAdd(Fixed<K>& a, const Fixed<K>& b, Int128 v) {
  const u128 u = Magnitude(v);
  const u64 f[4] = {static_cast<u64>(u), static_cast<u64>(u >> 64), 0, 0};
  if (v < 0) {
    MultiplyAdd<K, true>(a, b, f);
  } else {
    MultiplyAdd<K, false>(a, b, f);
  }
}

// a 2^scale rounded as the general code rounds it: the 128 leading bits of
// the magnitude, cut, then rounded once to a double (within 2^-52 of the
// value); false where that would overflow or fall below 2^-900, unless 0.
template <int K>
bool ToDouble(Fixed<K> a, int scale, double& out) {
  const bool negative = (a.w[K - 1] >> 63) != 0;
  if (negative) Negate(a);
  int top = K - 1;
  while (top >= 0 && a.w[top] == 0) --top;
  if (top < 0) {
    out = 0;
    return true;
  }
  const int lead = 63 - __builtin_clzll(a.w[top]);
  const int below = 64 * top + lead + 1 - 128;
  const u128 t2 = a.w[top];
  const u64 l1 = top >= 1 ? a.w[top - 1] : 0, l0 = top >= 2 ? a.w[top - 2] : 0;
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
// degree) + X B_1 - T B_2) + i Y B_1.
template <int K>
bool Evaluate(const Coefficient a[5], int degree, Int128 x, Int128 y, int down, double& re, double& im) {
  const int scale = -down * degree;
  if (y == 0) {
    Fixed<K> buffers[2];
    Fixed<K>*b = &buffers[0], *t = &buffers[1];
    SetShifted(*b, a[degree], 0);
    for (int k = degree - 1; k >= 0; --k) {
      SetShifted(*t, a[k], down * (degree - k));
      MultiplyAdd(*t, *b, x);
      std::swap(b, t);
    }
    im = 0;
    return ToDouble(*b, scale, re);
  }
  u64 T[4], y2[4];
  Square(x, T);
  Square(y, y2);
  AddTo(T, y2);
  const Int128 s = 2 * x;
  Fixed<K> buffers[3];
  Fixed<K>*b2 = &buffers[0], *b1 = &buffers[1], *b = &buffers[2];
  for (int i = 0; i < K; ++i) b2->w[i] = 0;
  SetShifted(*b1, a[degree], 0);
  for (int k = degree - 1; k >= 1; --k) {
    SetShifted(*b, a[k], down * (degree - k));
    MultiplyAdd(*b, *b1, s);
    if (k + 2 <= degree) MultiplyAdd<K, true>(*b, *b2, T);
    Fixed<K>* oldest = b2;
    b2 = b1;
    b1 = b;
    b = oldest;
  }
  SetShifted(*b, a[0], down * degree);
  MultiplyAdd(*b, *b1, x);
  MultiplyAdd<K, true>(*b, *b2, T);
  const u128 yu = Magnitude(y);
  Fixed<K> imag;
  Multiply(*b1, static_cast<u64>(yu), static_cast<u64>(yu >> 64), imag);
  if (y < 0) Negate(imag);
  return ToDouble(*b, scale, re) && ToDouble(imag, scale, im);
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
  const int bits = cbits + degree * m + 8 + 1;
  if (bits <= 64 * 6) return Evaluate<6>(a, degree, x, y, down, re, im);
  if (bits <= 64 * 8) return Evaluate<8>(a, degree, x, y, down, re, im);
  if (bits <= 64 * 10) return Evaluate<10>(a, degree, x, y, down, re, im);
  return false;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
