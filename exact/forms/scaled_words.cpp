#include "scaled_words.h"

#include <flint/longlong.h>

namespace exact {
namespace forms {
namespace {

__extension__ typedef unsigned __int128 Wide;

struct Powers {
  Wide v[56];
};

// base^0 to base^(count - 1), each below 2^128.
constexpr Powers MakePowers(unsigned base, int count) {
  Powers t{};
  t.v[0] = 1;
  for (int k = 1; k < count; ++k) t.v[k] = t.v[k - 1] * base;
  return t;
}

constexpr Powers kTens = MakePowers(10, 39);   // 10^38 < 2^128
constexpr Powers kFives = MakePowers(5, 56);   // 5^55 < 2^128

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

bool ScaledWordsOver(ulong m, int power, ulong content, ulong& hi, ulong& lo) {
  if (ScaledWords(m, power, hi, lo)) {
    if (content > 1) {
      // The content divides the product: a two-word exact division.
      ulong q_lo, r;
      const ulong q_hi = hi / content;
      udiv_qrnnd(q_lo, r, hi % content, lo, content);
      hi = q_hi;
      lo = q_lo;
    }
    return true;
  }
  if (content == 1) return false;
  // The product is past two words, but the quotient may not be.
  // With g = gcd(content, m), content/g divides 10^power (it is coprime
  // to m/g), so it is 2^i 5^j with i, j <= power, and the quotient is
  // (m/g) 5^(power - j) 2^(power - i).
  const ulong g = Gcd(content, m % content);
  ulong rest = content / g;
  const int twos = __builtin_ctzl(rest);
  rest >>= twos;
  int fives = 0;
  for (; rest % 5 == 0; rest /= 5) ++fives;
  if (rest != 1 || twos > power || fives > power || power - fives > 55) return false;
  // (m/g) 5^k as (m/g)(five_hi 2^64 + five_lo), then shifted: each step
  // must stay below 2^128.
  const Wide five = kFives.v[power - fives];
  const ulong q = m / g;
  const Wide low = static_cast<Wide>(q) * static_cast<ulong>(five);
  const Wide upper = static_cast<Wide>(q) * static_cast<ulong>(five >> 64) + (low >> 64);
  if (upper >> 64 != 0) return false;
  Wide value = upper << 64 | static_cast<ulong>(low);
  const int shift = power - twos;
  if (shift > 0) {
    if (shift >= 128 || value >> (128 - shift) != 0) return false;
    value <<= shift;
  }
  hi = static_cast<ulong>(value >> 64);
  lo = static_cast<ulong>(value);
  return true;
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
