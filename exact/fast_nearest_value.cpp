// The exact polynomial at a point of a binary grid, in integers: the
// coefficients are integers m 10^power and the point is (X + i Y) 2^e with
// integers X and Y, so Horner's rule on 64-bit limbs gives p there exactly,
// and the only rounding is the last one, to doubles. Near a root p is some
// 2^-100 of its terms: an exact value leaves the Newton step no
// cancellation to bound.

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

using u128 = UInt128;

// Room for 140-bit coefficients times four powers of a 105-bit point, with
// a grid down to 2^-306 (|z| >= 2^-200) shifting them by up to 4 x 306 bits.
constexpr int kLimbs = 28;

// A two's complement integer of n limbs, least significant first; the top
// limb's high bit is the sign.
struct Wide {
  std::uint64_t w[kLimbs];
  int n = 0;

  std::uint64_t Extension() const { return (w[n - 1] >> 63) != 0 ? ~std::uint64_t{0} : 0; }
  // Drops the top limbs that only repeat the sign.
  void Trim() {
    while (n > 1 && w[n - 1] == (((w[n - 2] >> 63) != 0) ? ~std::uint64_t{0} : 0)) --n;
  }
};

void Negate(Wide& a) {
  std::uint64_t carry = 1;
  for (int i = 0; i < a.n; ++i) {
    const std::uint64_t v = ~a.w[i] + carry;
    carry = carry != 0 && v == 0 ? 1 : 0;
    a.w[i] = v;
  }
}

// r = b v, |v| < 2^126, in n + 2 limbs (r not b): b |v| modulo
// 2^(64 (n + 2)), the true product's two's complement since it fits, then
// its sign. Two passes, b |v|_0 and then b |v|_1 one limb up, each with a
// carry of one limb: (2^64 - 1)^2 + 2 (2^64 - 1) < 2^128.
void Multiply(const Wide& b, Int128 v, Wide& r) {
  const int n = b.n, m = n + 2;
  const bool negative = v < 0;
  const u128 u = negative ? -static_cast<u128>(v) : static_cast<u128>(v);
  const std::uint64_t u0 = static_cast<std::uint64_t>(u), u1 = static_cast<std::uint64_t>(u >> 64);
  const std::uint64_t ext = b.Extension();
  std::uint64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    const u128 t = static_cast<u128>(b.w[i]) * u0 + carry;
    r.w[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  for (int i = n; i < m; ++i) {
    const u128 t = static_cast<u128>(ext) * u0 + carry;
    r.w[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  if (u1 != 0) {
    carry = 0;
    for (int i = 1; i < m; ++i) {
      const std::uint64_t limb = i - 1 < n ? b.w[i - 1] : ext;
      const u128 t = static_cast<u128>(limb) * u1 + r.w[i] + carry;
      r.w[i] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
  }
  r.n = m;
  if (negative) Negate(r);
  r.Trim();
}

// a += b f or a -= b f, f >= 0 of fn limbs, in one limb more than the
// longer of a and b f: b times each limb of f, one limb up each time, each
// product limb added to a (or taken from it) as it is made, modulo
// 2^(64 m); the true result fits, so that is its two's complement. A
// negative b is negated first, the sum turned into a difference, so that
// the products stop at b's own limbs and only a carry runs on.
void MultiplyAdd(Wide& a, const Wide& b, const std::uint64_t* f, int fn, bool subtract) {
  const int m = (a.n > b.n + fn ? a.n : b.n + fn) + 1;
  const std::uint64_t ea = a.Extension();
  for (int i = a.n; i < m; ++i) a.w[i] = ea;
  const Wide* source = &b;
  Wide negated;
  if (b.Extension() != 0) {
    negated.n = b.n + 1;  // room for -(-2^(64 n - 1))
    for (int i = 0; i < b.n; ++i) negated.w[i] = b.w[i];
    negated.w[b.n] = ~std::uint64_t{0};
    Negate(negated);
    source = &negated;
    subtract = !subtract;
  }
  const int n = source->n;
  for (int pass = 0; pass < fn; ++pass) {
    const std::uint64_t factor = f[pass];
    if (factor == 0) continue;
    std::uint64_t carry = 0;
    unsigned char c = 0;
    unsigned long long out;
    int i = pass;
    for (int j = 0; j < n && i < m; ++j, ++i) {
      const u128 t = static_cast<u128>(source->w[j]) * factor + carry;
      carry = static_cast<std::uint64_t>(t >> 64);
      c = subtract ? _subborrow_u64(c, a.w[i], static_cast<std::uint64_t>(t), &out)
                   : _addcarry_u64(c, a.w[i], static_cast<std::uint64_t>(t), &out);
      a.w[i] = out;
    }
    // The product's top limb, then only the carry or borrow.
    for (std::uint64_t limb = carry; i < m && (limb != 0 || c != 0); ++i, limb = 0) {
      c = subtract ? _subborrow_u64(c, a.w[i], limb, &out) : _addcarry_u64(c, a.w[i], limb, &out);
      a.w[i] = out;
    }
  }
  a.n = m;
  a.Trim();
}

// a += b v, |v| < 2^126.
void MultiplyAdd(Wide& a, const Wide& b, Int128 v) {
  const u128 u = v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
  const std::uint64_t f[2] = {static_cast<std::uint64_t>(u), static_cast<std::uint64_t>(u >> 64)};
  MultiplyAdd(a, b, f, 2, v < 0);
}

void SetZero(Wide& a) {
  a.w[0] = 0;
  a.n = 1;
}

// a += b 2^(64 limbs + bits), 0 <= bits < 64, in one limb more than the
// longer of the two; the limbs of a below the shift stay as they are.
void AddShifted(Wide& a, const Wide& b, int limbs, int bits) {
  const int top = b.n + limbs + (bits != 0 ? 1 : 0);
  const int m = (a.n > top ? a.n : top) + 1;
  // The sign limbs read before a's top limb is overwritten.
  const std::uint64_t ea = a.Extension(), eb = b.Extension();
  for (int i = a.n; i < m; ++i) a.w[i] = ea;
  unsigned char carry = 0;
  for (int i = limbs; i < m; ++i) {
    const int j = i - limbs;  // b's limb whose bits land in i, and the one below
    const std::uint64_t high = j < b.n ? b.w[j] : eb;
    std::uint64_t y = high;
    if (bits != 0) {
      const std::uint64_t low = j == 0 ? 0 : j - 1 < b.n ? b.w[j - 1] : eb;
      y = (high << bits) | (low >> (64 - bits));
    }
    unsigned long long sum;
    carry = _addcarry_u64(carry, a.w[i], y, &sum);
    a.w[i] = sum;
  }
  a.n = m;
  a.Trim();
}

// (-1)^negative m 10^power, power 0 to 22 (below 2^138).
bool CoefficientOf(const Coefficients::Exact& e, Wide& out) {
  if (e.power < 0 || e.power > 22) return false;
  u128 ten = 1;
  for (int k = 0; k < e.power; ++k) ten *= 10;
  const u128 low = static_cast<u128>(e.m) * static_cast<std::uint64_t>(ten);
  const u128 high = static_cast<u128>(e.m) * static_cast<std::uint64_t>(ten >> 64) + (low >> 64);
  out.w[0] = static_cast<std::uint64_t>(low);
  out.w[1] = static_cast<std::uint64_t>(high);
  out.w[2] = static_cast<std::uint64_t>(high >> 64);  // below 2^10: the sign bit clear
  out.n = 3;
  if (e.negative) Negate(out);
  out.Trim();
  return true;
}

// a 2^scale rounded to a double, within 2^-52 of itself (the 128 leading
// bits rounded once, the rest below 2^-127 of them); false when it would
// overflow or fall below 2^-900, where the bounds of the step no longer
// hold, unless it is 0.
bool ToDouble(const Wide& value, int scale, double& out) {
  const bool negative = (value.w[value.n - 1] >> 63) != 0;
  Wide copy;  // the magnitude of a negative value
  if (negative) {
    if (value.n + 1 > kLimbs) return false;
    for (int i = 0; i < value.n; ++i) copy.w[i] = value.w[i];
    copy.w[value.n] = ~std::uint64_t{0};
    copy.n = value.n + 1;
    Negate(copy);
  }
  const Wide& a = negative ? copy : value;
  int top = a.n - 1;
  while (top >= 0 && a.w[top] == 0) --top;
  if (top < 0) {
    out = 0;
    return true;
  }
  // The 128 bits from the highest set one down.
  const int lead = 63 - __builtin_clzll(a.w[top]);
  const int below = 64 * top + lead + 1 - 128;  // the exponent of the lowest bit kept
  u128 bits = 0;
  const u128 t2 = static_cast<u128>(a.w[top]);
  const std::uint64_t l1 = top >= 1 ? a.w[top - 1] : 0, l0 = top >= 2 ? a.w[top - 2] : 0;
  const int shift = 63 - lead;  // brings the highest set bit to bit 63 of the top limb
  if (shift == 0) {
    bits = (t2 << 64) | l1;
  } else {
    bits = (t2 << (64 + shift)) | (static_cast<u128>(l1) << shift) | (l0 >> (64 - shift));
  }
  const double v = std::ldexp(static_cast<double>(bits), below + scale);
  if (!std::isfinite(v) || std::fabs(v) < 0x1p-900) return false;
  out = negative ? -v : v;
  return true;
}

// p(z) for complex z = Z 2^e, e = -down <= 0, from the remainder of p
// divided by (x - z)(x - conj z) = x^2 - s x + t, s = 2 Re z, t = |z|^2,
// which is r1 x + r0, so p(z) = r1 z + r0: two products a step in place
// of Horner's four. The quotient's coefficients b_k = a_k + s b_(k+1) -
// t b_(k+2) times 2^(down (degree - k)) are integers B_k = a_k
// 2^(down (degree - k)) + S B_(k+1) - T B_(k+2), S = 2 X, T = X^2 + Y^2;
// then 2^(down degree) p(z) = (a_0 2^(down degree) + X B_1 - T B_2) +
// i Y B_1. Each B_k is a sum of a_j times at most j - k + 1 products of j - k
// of z and conj z, so within 8 bits of the bound of Horner's values.
bool Remainder(const Wide a[5], int degree, Int128 x, Int128 y, int down, double& re, double& im) {
  Wide X, Y, T;
  const auto set = [](Wide& w, Int128 v) {
    const u128 u = static_cast<u128>(v);
    w.w[0] = static_cast<std::uint64_t>(u);
    w.w[1] = static_cast<std::uint64_t>(u >> 64);
    w.n = 2;
  };
  set(X, x);
  set(Y, y);
  SetZero(T);
  MultiplyAdd(T, X, x);
  MultiplyAdd(T, Y, y);  // X^2 + Y^2 >= 0: its limbs are its magnitude's
  const Int128 s = 2 * x;
  Wide buffers[3];
  Wide *b2 = &buffers[0], *b1 = &buffers[1], *b = &buffers[2];
  SetZero(*b2);
  b1->n = a[degree].n;
  for (int i = 0; i < b1->n; ++i) b1->w[i] = a[degree].w[i];
  for (int k = degree - 1; k >= 1; --k) {
    const int shift = down * (degree - k);
    SetZero(*b);
    AddShifted(*b, a[k], shift / 64, shift % 64);
    MultiplyAdd(*b, *b1, s);
    if (k + 2 <= degree) MultiplyAdd(*b, *b2, T.w, T.n, true);
    Wide* oldest = b2;
    b2 = b1;
    b1 = b;
    b = oldest;
  }
  // b1 is B_1, b2 is B_2.
  const int shift = down * degree;
  SetZero(*b);
  AddShifted(*b, a[0], shift / 64, shift % 64);
  MultiplyAdd(*b, *b1, x);
  MultiplyAdd(*b, *b2, T.w, T.n, true);
  Wide imag;
  Multiply(*b1, y, imag);
  const int scale = -down * degree;
  return ToDouble(*b, scale, re) && ToDouble(imag, scale, im);
}

}  // namespace

bool ValueOnGridLimbs(const Coefficients::Exact exact[5], Int128 x, Int128 y, int e, double& re,
                      double& im) {
  Wide a[5];
  int degree = 0;
  for (int i = 0; i < 5; ++i) {
    if (!CoefficientOf(exact[i], a[i])) return false;
    if (exact[i].m != 0) degree = i;
  }
  // With e < 0 the step b z + a_k becomes b Z + a_k 2^(-e (degree - k)),
  // all times 2^(-e degree); with e >= 0 it is (b Z) 2^e + a_k.
  const int down = e < 0 ? -e : 0, up = e > 0 ? e : 0;
  // After the step of a_k the value is the sum over i >= k of
  // a_i Z^(i-k) 2^(up (i-k) + down (degree-i)), each term below
  // 2^(140 + (degree - k) (max(106, down) + up)) (|Z| <= 2^105.5), the sum
  // of five 3 bits more (8 for the remainder's values); six limbs spare for
  // the steps' room before trimming.
  const int bits = 140 + degree * ((down > 106 ? down : 106) + up) + 8;
  if (bits > 64 * (kLimbs - 6)) return false;
  const bool real = y == 0;
  if (!real && up == 0 && degree >= 2) {
    if (!Remainder(a, degree, x, y, down, re, im)) return false;
    return true;
  }
  Wide buffers[4];
  Wide *br = &buffers[0], *bi = &buffers[1], *t = &buffers[2], *u = &buffers[3];
  br->n = a[degree].n;  // the limbs in use only
  for (int i = 0; i < br->n; ++i) br->w[i] = a[degree].w[i];
  bi->w[0] = 0;
  bi->n = 1;
  for (int k = degree - 1; k >= 0; --k) {
    if (real) {
      Multiply(*br, x, *t);
      std::swap(br, t);
    } else {
      // (br + i bi)(X + i Y) = (br X - bi Y) + i (br Y + bi X).
      Multiply(*br, x, *t);
      MultiplyAdd(*t, *bi, -y);
      Multiply(*br, y, *u);
      MultiplyAdd(*u, *bi, x);
      std::swap(br, t);
      std::swap(bi, u);
    }
    if (up != 0) {
      // Rare (roots beyond 2^104): shifted by adding to zero.
      for (Wide* part : {br, bi}) {
        if (real && part == bi) continue;
        t->w[0] = 0;
        t->n = 1;
        AddShifted(*t, *part, up / 64, up % 64);
        std::swap(*part, *t);
      }
    }
    const int shift = down * (degree - k);
    AddShifted(*br, a[k], shift / 64, shift % 64);
  }
  const int scale = -down * degree;
  if (!ToDouble(*br, scale, re)) return false;
  if (real) {
    im = 0;
    return true;
  }
  return ToDouble(*bi, scale, im);
}

bool ValueOnGrid(const Coefficients::Exact exact[5], Int128 x, Int128 y, int e, double& re,
                 double& im) {
  return ValueOnGridFixed(exact, x, y, e, re, im) || ValueOnGridLimbs(exact, x, y, e, re, im);
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
