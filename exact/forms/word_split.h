#pragma once

// Square and cube factors of a 128-bit integer by trial division, for the
// length of Ferrari's radicals before they are built. The division stops
// as soon as what is left has too few prime factors to hide a power, so
// the split is exact whenever it answers.

namespace exact {
namespace forms {

__extension__ typedef unsigned __int128 u128;

// n > 0 = k^power * rest, rest free of power-th powers (power 2 or 3):
// true when that is decided by the primes below kWordSplitPrimes, false
// (k and rest then unspecified) when a part too large for them is left.
bool SplitPowerWord(u128 n, int power, u128& k, u128& rest);
constexpr unsigned kWordSplitPrimes = 2048;
// The last prime tried: every number from it up to kWordSplitPrimes is
// composite (2041 = 13·157, 2043 = 3²·227, 2045 = 5·409, 2047 = 23·89).
constexpr unsigned kWordSplitLastPrime = 2039;

}  // namespace forms
}  // namespace exact
