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

// The gcd of the nonzero coefficients e[i].m 10^e[i].power (their content;
// 0 when none has power 0, which the fast path never reads). It divides
// the m of power 0, so it is a word.
ulong ScaledContent(const detail::fast::Coefficients::Exact (&e)[5]);

// 10^power, power <= 19.
ulong TenTo(int power);

}  // namespace forms
}  // namespace exact
