#pragma once

// The fast path's exact coefficients, m 10^power each, in machine words:
// the coefficient in two words, and the content of all five, found with
// word operations only (no FLINT integer, no division in the usual case).

#include <flint/flint.h>

#include "../fast_path.h"

namespace exact {
namespace forms {

// m 10^power as hi 2^64 + lo; false when it is 2^128 or more.
bool ScaledWords(ulong m, int power, ulong& hi, ulong& lo);

// m 10^power / content as hi 2^64 + lo, for a content that divides it;
// false when the quotient is 2^128 or more. The quotient is formed
// directly, so it fits whenever it is below 2^128, however long the
// product before the division would be.
bool ScaledWordsOver(ulong m, int power, ulong content, ulong& hi, ulong& lo);

// The gcd of the nonzero coefficients e[i].m 10^e[i].power (their content;
// 0 when none has power 0, which the fast path never reads). It divides
// the m of power 0, so it is a word.
ulong ScaledContent(const detail::fast::Coefficients::Exact (&e)[5]);

// 10^power, power <= 19.
ulong TenTo(int power);

}  // namespace forms
}  // namespace exact
