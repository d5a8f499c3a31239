#include "word_split.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace exact {
namespace forms {
namespace {

// The odd primes below kWordSplitPrimes with their inverses modulo 2^64
// and 2^128: n is a multiple of p exactly when n·p⁻¹ (which is then n/p)
// is at most (2^w - 1)/p, so each try is one product and one comparison.
// Kept as arrays of one field each: the loop over one word reads two.
struct TrialPrimes {
  std::vector<std::uint64_t> p, inv64, lim64, stop2, stop3;  // stop: p³, p⁴
  std::vector<u128> inv128, lim128;
};

const TrialPrimes& OddPrimes() {
  static const TrialPrimes primes = [] {
    TrialPrimes out;
    std::vector<bool> composite(kWordSplitPrimes, false);
    for (std::uint64_t p = 3; p < kWordSplitPrimes; p += 2) {
      if (composite[p]) continue;
      for (std::uint64_t j = p * p; j < kWordSplitPrimes; j += 2 * p) composite[j] = true;
      // Newton's iteration x ← x(2 - px) doubles the correct low bits;
      // x = p is right modulo 8 for odd p, seven steps reach 128 bits.
      u128 x = p;
      for (int i = 0; i < 7; ++i) x *= 2 - p * x;
      out.p.push_back(p);
      out.inv128.push_back(x);
      out.lim128.push_back(~u128(0) / p);
      out.inv64.push_back(static_cast<std::uint64_t>(x));
      out.lim64.push_back(~std::uint64_t(0) / p);
      out.stop2.push_back(p * p * p);
      out.stop3.push_back(p * p * p * p);
    }
    return out;
  }();
  return primes;
}

u128 Power(u128 p, unsigned e) {
  u128 x = 1;
  while (e-- > 0) x *= p;
  return x;
}

// The integer power-th root of n < 2^44 when n is a perfect power, else 0.
std::uint64_t ExactRoot(std::uint64_t n, int power) {
  const double approx = power == 2 ? std::sqrt(static_cast<double>(n)) : std::cbrt(static_cast<double>(n));
  // The double root of n < 2^44 is off by far less than one half, so the
  // nearest integer is the only candidate.
  const auto r = static_cast<std::uint64_t>(approx + 0.5);
  const std::uint64_t p = power == 2 ? r * r : r * r * r;
  return p == n ? r : 0;
}

}  // namespace

bool SplitPowerWord(u128 n, int power, u128& k, u128& rest) {
  k = 1;
  rest = 1;
  if (n == 0) return false;
  const unsigned pw = static_cast<unsigned>(power);
  const auto take = [&](u128 p, unsigned e) {
    // p^e divides n, so neither product can pass 128 bits.
    k *= Power(p, e / pw);
    rest *= Power(p, e % pw);
  };
  const auto low = static_cast<std::uint64_t>(n);
  const unsigned twos = low != 0 ? static_cast<unsigned>(__builtin_ctzll(low))
                                 : 64 + static_cast<unsigned>(__builtin_ctzll(static_cast<std::uint64_t>(n >> 64)));
  n >>= twos;
  k <<= twos / pw;
  rest <<= twos % pw;
  const TrialPrimes& t = OddPrimes();
  const std::size_t count = t.p.size();
  std::size_t i = 0;
  // Past one word: the 128-bit products, until what is left fits.
  for (; i < count && n >> 64 != 0; ++i) {
    unsigned e = 0;
    for (u128 q = n * t.inv128[i]; q <= t.lim128[i]; q = n * t.inv128[i]) {
      n = q;
      ++e;
    }
    if (e > 0) take(t.p[i], e);
  }
  if (n >> 64 != 0) return false;
  auto x = static_cast<std::uint64_t>(n);
  const std::uint64_t* stop = pw == 2 ? t.stop2.data() : t.stop3.data();
  // What is left has no prime factor below p. Once p^(power+1) passes it,
  // it has at most `power` prime factors, so it holds a power-th power
  // only by being one (q² or q³): a square q²r needs q²r ≥ p³.
  const auto decide = [&](std::size_t j) {
    if (x == 1) return true;
    // A power q^power of what is left has q ≥ p: below p^power (p² or
    // p³, the latter stop2's) it is no power, and no root need be taken.
    // The commonest power here is p^power itself (a cube of the lead's
    // prime, say), told by one comparison.
    const std::uint64_t least = pw == 2 ? t.p[j] * t.p[j] : t.stop2[j];
    const std::uint64_t r = x < least ? 0 : x == least ? t.p[j] : ExactRoot(x, power);
    if (r != 0) {
      k *= r;
    } else {
      rest *= x;
    }
    return true;
  };
  const auto divide = [&](std::size_t j) {
    std::uint64_t q = x * t.inv64[j];
    if (q > t.lim64[j]) return;
    unsigned e = 0;
    do {
      x = q;
      ++e;
      q = x * t.inv64[j];
    } while (q <= t.lim64[j]);
    // p^e divides x < 2^64: its powers stay in one word.
    std::uint64_t whole = 1;
    for (unsigned m = 0; m < e / pw; ++m) whole *= t.p[j];
    std::uint64_t left = 1;
    for (unsigned m = 0; m < e % pw; ++m) left *= t.p[j];
    k *= whole;
    rest *= left;
  };
  // Four primes a step: most divide nothing, told by one branch on the four
  // products' comparisons, and the stop tested once. Stopping at a later
  // prime than the first one past the bound answers alike (what is left
  // only shrinks and p only grows), and the last primes are tried one by
  // one, so the split answers exactly where a test at every prime would.
  for (; i + 4 < count; i += 4) {
    if (x < stop[i]) return decide(i);
    // | rather than ||: the four tests are cheaper than the branches between them.
    const int hit =
        static_cast<int>(x * t.inv64[i] <= t.lim64[i]) | static_cast<int>(x * t.inv64[i + 1] <= t.lim64[i + 1]) |
        static_cast<int>(x * t.inv64[i + 2] <= t.lim64[i + 2]) | static_cast<int>(x * t.inv64[i + 3] <= t.lim64[i + 3]);
    if (hit) {
      for (std::size_t j = i; j < i + 4; ++j) divide(j);
    }
  }
  for (; i < count; ++i) {
    if (x < stop[i]) return decide(i);
    divide(i);
  }
  return false;
}

}  // namespace forms
}  // namespace exact
