#pragma once

// The fast path's exact coefficients, m 10^power each, in machine words:
// the coefficient in two words, and the content of all five, found with
// word operations only (no FLINT integer, no division in the usual case).

#include <flint/flint.h>
#include <flint/longlong.h>

#include "../fast_path.h"
#include "word_poly.h"

namespace exact {
namespace forms {

namespace words {

__extension__ typedef unsigned __int128 Wide;

// base^0 to base^(count - 1), the last below 2^128.
template <unsigned kBase, int kCount>
struct Powers {
  Wide v[kCount];
};

template <unsigned kBase, int kCount>
constexpr Powers<kBase, kCount> MakePowers() {
  Powers<kBase, kCount> t{};
  t.v[0] = 1;
  for (int k = 1; k < kCount; ++k) t.v[k] = t.v[k - 1] * kBase;
  return t;
}

inline constexpr Powers<10, 39> kTens = MakePowers<10, 39>();
inline constexpr Powers<5, 56> kFives = MakePowers<5, 56>();

// r 5^fives 2^twos as hi 2^64 + lo; false when it is 2^128 or more.
bool TimesPowers(ulong r, int fives, int twos, ulong& hi, ulong& lo);

// The quotient when the product m 10^power is past two words.
bool QuotientPastProduct(ulong m, int power, ulong content, ulong& hi, ulong& lo);

}  // namespace words

// m 10^power as hi 2^64 + lo; false when it is 2^128 or more.
inline bool ScaledWords(ulong m, int power, ulong& hi, ulong& lo) {
  if (power == 0 || m == 0) {
    // An integer as typed (every coefficient of a small-integer quartic).
    hi = 0;
    lo = m;
    return true;
  }
  if (power > 38) return false;
  const words::Wide ten = words::kTens.v[power];
  const ulong ten_hi = static_cast<ulong>(ten >> 64), ten_lo = static_cast<ulong>(ten);
  const words::Wide low = static_cast<words::Wide>(m) * ten_lo;
  if (ten_hi == 0) {
    hi = static_cast<ulong>(low >> 64);
    lo = static_cast<ulong>(low);
    return true;
  }
  // m (ten_hi 2^64 + ten_lo): the upper product must fit the upper word.
  const words::Wide upper = static_cast<words::Wide>(m) * ten_hi + (low >> 64);
  if (upper >> 64 != 0) return false;
  hi = static_cast<ulong>(upper);
  lo = static_cast<ulong>(low);
  return true;
}

// m 10^power / content as hi 2^64 + lo, for a content that divides it;
// false when the quotient is 2^128 or more. Past two words the quotient
// is formed directly, so it fits whenever it is below 2^128, however long
// the product before the division would be.
inline bool ScaledWordsOver(ulong m, int power, ulong content, ulong& hi, ulong& lo) {
  if (!ScaledWords(m, power, hi, lo)) return content > 1 && words::QuotientPastProduct(m, power, content, hi, lo);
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

// The gcd of the nonzero coefficients e[i].m 10^e[i].power (their content;
// 0 when none has power 0, which the fast path never reads). It divides
// the m of power 0, so it is a word.
ulong ScaledContent(const detail::fast::Coefficients::Exact (&e)[5]);

// The coefficients m 10^power with only the powers of 2 and 5 of their
// content divided out: out = c f for the primitive f (as ScaledContent
// would give it) and an unknown c, odd and prime to 5. False when some
// coefficient is 2^128 or more, or none has power 0. past_word32 tells
// whether some coefficient of f is 2^32 or more: c needs finding only
// when no bound on it, from part of its gcd, shows that.
bool WordsOverTwosAndFives(const detail::fast::Coefficients::Exact (&e)[5], WordPoly& out, bool& past_word32);

// The content c of words that have no common factor 2 or 5 (as
// WordsOverTwosAndFives makes them), divided out: w becomes primitive.
void DivideOddContent(WordPoly& w);

}  // namespace forms
}  // namespace exact
