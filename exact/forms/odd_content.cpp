// The equation's words before its content is known. The content of the
// coefficients m 10^power is 2^a 5^b c with c odd and prime to 5: a and b
// come from the digits alone, and c, 1 for nearly every typed equation,
// needs a gcd of the coefficients. What the forms of a quartic with long
// coefficients ask of c is only that it leaves some coefficient of 2^32
// or more: a few of Stein's steps bound it that far, and c itself is found
// when the words are written.

#include "scaled_words.h"

namespace exact {
namespace forms {
namespace {

using Exact = detail::fast::Coefficients::Exact;
using words::Wide;

// 5^-1 modulo 2^64: a word r is a multiple of 5 exactly when r 5^-1 mod
// 2^64 <= (2^64 - 1)/5, and then that product is r/5.
constexpr ulong kInverse5 = 0xCCCCCCCCCCCCCCCDul;

// Whether gcd(r[0..count)), all odd and nonzero, is at most bound. Every
// step of Stein's keeps every odd common divisor of the pair, so the
// smaller of the pair bounds the gcd from above all along: most pairs of
// long random coefficients pass the bound long before the gcd is reached.
bool OddGcdAtMost(const ulong* r, int count, ulong bound) {
  ulong g = r[0];
  for (int i = 0; i < count; ++i) {
    if (r[i] <= bound) return true;
  }
  for (int i = 1; i < count; ++i) {
    ulong a = g, b = r[i];
    while (a != b) {
      const ulong low = a < b ? a : b, difference = a < b ? b - a : a - b;
      a = low;  // above the bound: it was one of the pair
      b = difference >> __builtin_ctzl(difference);
      if (b <= bound) return true;
    }
    g = a;  // the gcd of r[0..i]
  }
  return g <= bound;
}

int TrailingZeros(Wide v) {
  const ulong lo = static_cast<ulong>(v);
  return lo != 0 ? __builtin_ctzl(lo) : 64 + __builtin_ctzl(static_cast<ulong>(v >> 64));
}

// gcd of two odd numbers by Stein's steps.
Wide OddGcd(Wide a, Wide b) {
  while (a != b) {
    const Wide low = a < b ? a : b, difference = a < b ? b - a : a - b;
    a = low;
    b = difference >> TrailingZeros(difference);
  }
  return a;
}

}  // namespace

bool WordsOverTwosAndFives(const Exact (&e)[5], WordPoly& out, bool& past_word32) {
  past_word32 = false;
  // Each nonzero m as r 2^t 5^f with r prime to 10; the coefficient is
  // r 2^(t + power) 5^(f + power), and the content's twos and fives are
  // the least of those exponents.
  ulong r[5];
  int twos[5], fives[5], count = 0;
  int a = 1 << 30, b = 1 << 30;
  bool unscaled = false;  // some coefficient has power 0, as the fast path's always does
  for (int k = 0; k < 5; ++k) {
    if (e[k].m == 0) continue;
    unscaled = unscaled || e[k].power == 0;
    const int t = __builtin_ctzl(e[k].m);
    ulong rest = e[k].m >> t;
    int f = 0;
    for (; rest * kInverse5 <= ~0ul / 5; ++f) rest *= kInverse5;
    r[count++] = rest;
    twos[k] = t + e[k].power;
    fives[k] = f + e[k].power;
    a = twos[k] < a ? twos[k] : a;
    b = fives[k] < b ? fives[k] : b;
  }
  if (!unscaled) return false;
  Wide largest = 0;
  for (int k = 0, i = 0; k < 5; ++k) {
    out.negative[k] = e[k].m != 0 && e[k].negative != e[4].negative;  // a positive leading one
    if (e[k].m == 0) {
      out.hi[k] = out.lo[k] = 0;
      continue;
    }
    if (!words::TimesPowers(r[i++], fives[k] - b, twos[k] - a, out.hi[k], out.lo[k])) return false;
    const Wide v = static_cast<Wide>(out.hi[k]) << 64 | out.lo[k];
    largest = v > largest ? v : largest;
  }
  // Some coefficient of f = out / c is 2^32 or more exactly when c <=
  // largest / 2^32, that is c <= floor(largest / 2^32); c is at most any
  // r, and below 2^64.
  const Wide bound = largest >> 32;
  past_word32 = bound >> 64 != 0 || (bound != 0 && OddGcdAtMost(r, count, static_cast<ulong>(bound)));
  return true;
}

void DivideOddContent(WordPoly& w) {
  // The content is the gcd of the coefficients' parts prime to 10, since
  // no power of 2 or 5 divides all of them.
  Wide c = 0;
  for (int k = 0; k < 5 && c != 1; ++k) {
    Wide v = static_cast<Wide>(w.hi[k]) << 64 | w.lo[k];
    if (v == 0) continue;
    v >>= TrailingZeros(v);
    constexpr Wide kInverse5Wide = (static_cast<Wide>(0xCCCCCCCCCCCCCCCCul) << 64) | 0xCCCCCCCCCCCCCCCDul;
    while (v * kInverse5Wide <= ~static_cast<Wide>(0) / 5) v *= kInverse5Wide;
    c = c == 0 ? v : OddGcd(c, v);
  }
  if (c <= 1) return;
  // Rare (a common odd factor of all five typed coefficients' digits):
  // the general division.
  for (int k = 0; k < 5; ++k) {
    const Wide q = (static_cast<Wide>(w.hi[k]) << 64 | w.lo[k]) / c;
    w.hi[k] = static_cast<ulong>(q >> 64);
    w.lo[k] = static_cast<ulong>(q);
  }
}

}  // namespace forms
}  // namespace exact
