#include "scaled_words.h"


namespace exact {
namespace forms {
namespace {

using words::kFives;
using words::Wide;

// gcd(a, b) by Stein's binary steps, without a division. Both odd at each
// step: the smaller kept, their difference with its twos taken out put in
// place of the larger. Which is smaller is a coin toss, so it is chosen
// without a branch (a mispredicted branch a step cost twice the time).
inline __attribute__((always_inline)) ulong Gcd(ulong a, ulong b) {
  // One far below the other: the larger's remainder first, one division
  // in place of as many binary steps as the larger has extra bits.
  if (a >> 16 > b) {
    if (b == 0) return a;
    a %= b;
  } else if (b >> 16 > a) {
    if (a == 0) return b;
    b %= a;
  }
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

namespace words {

bool QuotientPastProduct(ulong m, int power, ulong content, ulong& hi, ulong& lo) {
  // With g = gcd(content, m), content/g divides 10^power (it is coprime
  // to m/g), so it is 2^i 5^j with i, j <= power, and the quotient is
  // (m/g) 5^(power - j) 2^(power - i).
  const ulong g = Gcd(content, m % content);
  ulong rest = content / g;
  const int twos = __builtin_ctzl(rest);
  rest >>= twos;
  int fives = 0;
  for (; rest % 5 == 0; rest /= 5) ++fives;
  if (rest != 1 || twos > power || fives > power) return false;
  return words::TimesPowers(m / g, power - fives, power - twos, hi, lo);
}

bool TimesPowers(ulong r, int fives, int twos, ulong& hi, ulong& lo) {
  // r 5^fives as r (five_hi 2^64 + five_lo), then shifted: each step must
  // stay below 2^128.
  if (fives > 55) return false;
  const Wide five = kFives.v[fives];
  const Wide low = static_cast<Wide>(r) * static_cast<ulong>(five);
  const Wide upper = static_cast<Wide>(r) * static_cast<ulong>(five >> 64) + (low >> 64);
  if (upper >> 64 != 0) return false;
  Wide v = upper << 64 | static_cast<ulong>(low);
  if (twos > 0) {
    if (twos >= 128 || v >> (128 - twos) != 0) return false;
    v <<= twos;
  }
  hi = static_cast<ulong>(v >> 64);
  lo = static_cast<ulong>(v);
  return true;
}

}  // namespace words

ulong ScaledContent(const detail::fast::Coefficients::Exact (&e)[5]) {
  ulong content = 0;
  // The leading coefficient first: most typed quartics are monic, and a
  // content of 1 ends the gcds at once.
  for (int i = 4; i >= 0 && content != 1; --i) {
    if (e[i].m != 0 && e[i].power == 0) content = Gcd(content, e[i].m);
  }
  // The short coefficients first (a typed 1 among long decimals): their
  // gcd with the content takes a division and a few steps, and leaves a
  // small content for the long ones.
  for (int i = 0; i < 5 && content > 1; ++i) {
    if (e[i].m != 0 && e[i].power != 0 && e[i].m >> 32 == 0) content = GcdScaled(content, e[i].m, e[i].power);
  }
  for (int i = 0; i < 5 && content > 1; ++i) {
    if (e[i].m >> 32 != 0 && e[i].power != 0) content = GcdScaled(content, e[i].m, e[i].power);
  }
  return content;
}

}  // namespace forms
}  // namespace exact
