#include "scaled_words.h"

#include <flint/longlong.h>

namespace exact {
namespace forms {
namespace {

__extension__ typedef unsigned __int128 Wide;

struct Tens {
  Wide v[39];  // 10^0 to 10^38, the last below 2^128
};

constexpr Tens MakeTens() {
  Tens t{};
  t.v[0] = 1;
  for (int k = 1; k < 39; ++k) t.v[k] = t.v[k - 1] * 10;
  return t;
}

constexpr Tens kTens = MakeTens();

// gcd(a, b) by Stein's binary steps, without a division. Both odd at each
// step: the smaller kept, their difference with its twos taken out put in
// place of the larger. Which is smaller is a coin toss, so it is chosen
// without a branch (a mispredicted branch a step cost twice the time).
ulong Gcd(ulong a, ulong b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = __builtin_ctzl(a | b);
  a >>= __builtin_ctzl(a);
  b >>= __builtin_ctzl(b);
  while (a != b) {
    const ulong low = a < b ? a : b, difference = a < b ? b - a : a - b;
    a = low;
    b = difference >> __builtin_ctzl(difference);
  }
  return a << shift;
}

// gcd(g, m 10^power) for g > 1, m > 0, without forming m 10^power: with
// h = gcd(g, m), g/h and m/h are coprime, so
//   gcd(g, m 10^power) = h gcd(g/h, 10^power) = h 2^i 5^j,
// i and j the powers of 2 and 5 in g/h, each at most power.
ulong GcdScaled(ulong g, ulong m, int power) {
  // A small g (a content already cut down) takes m's remainder first, so
  // that the binary steps run over g's few bits, not m's.
  if (g < m >> 16) m %= g;
  const ulong h = Gcd(g, m);
  if (power == 0) return h;
  ulong rest = h == 1 ? g : g / h;
  const int twos = __builtin_ctzl(rest);
  ulong out = h << (twos < power ? twos : power);
  rest >>= twos;
  // Exact division by 5 is a multiplication by 5^-1 mod 2^64, and a word
  // r is a multiple of 5 exactly when r 5^-1 mod 2^64 <= (2^64 - 1)/5.
  constexpr ulong kInverse5 = 0xCCCCCCCCCCCCCCCDul;
  for (int fives = 0; fives < power && rest * kInverse5 <= ~0ul / 5; ++fives) {
    rest *= kInverse5;
    out *= 5;
  }
  return out;
}

}  // namespace

ulong TenTo(int power) { return static_cast<ulong>(kTens.v[power]); }

bool ScaledWords(ulong m, int power, ulong& hi, ulong& lo) {
  if (m == 0) {
    hi = lo = 0;
    return true;
  }
  if (power > 38) return false;
  const Wide ten = kTens.v[power];
  const ulong ten_hi = static_cast<ulong>(ten >> 64), ten_lo = static_cast<ulong>(ten);
  umul_ppmm(hi, lo, m, ten_lo);
  if (ten_hi == 0) return true;
  // m (ten_hi 2^64 + ten_lo): the upper product must fit the upper word.
  ulong over, upper;
  umul_ppmm(over, upper, m, ten_hi);
  if (over != 0) return false;
  hi += upper;
  return hi >= upper;  // no carry out of the upper word
}

ulong ScaledContent(const detail::fast::Coefficients::Exact (&e)[5]) {
  ulong content = 0;
  for (int i = 0; i < 5 && content != 1; ++i) {
    if (e[i].m != 0 && e[i].power == 0) content = Gcd(content, e[i].m);
  }
  for (int i = 0; i < 5 && content > 1; ++i) {
    if (e[i].m != 0 && e[i].power != 0) content = GcdScaled(content, e[i].m, e[i].power);
  }
  return content;
}

}  // namespace forms
}  // namespace exact
