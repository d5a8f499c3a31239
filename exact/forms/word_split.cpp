#include "word_split.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace exact {
namespace forms {
namespace {

// An odd prime p with its inverses modulo 2^64 and 2^128: n is a multiple
// of p exactly when n·p⁻¹ (which is then n/p) is at most (2^w - 1)/p, so
// each try is one product and one comparison, no division.
struct TrialPrime {
  u128 inv128, lim128;
  std::uint64_t inv64, lim64;
  std::uint64_t p, cube, fourth;  // p³, p⁴: where the division may stop
};

const std::vector<TrialPrime>& OddPrimes() {
  static const std::vector<TrialPrime> primes = [] {
    std::vector<TrialPrime> out;
    std::vector<bool> composite(kWordSplitPrimes, false);
    for (std::uint64_t p = 3; p < kWordSplitPrimes; p += 2) {
      if (composite[p]) continue;
      for (std::uint64_t j = p * p; j < kWordSplitPrimes; j += 2 * p) composite[j] = true;
      TrialPrime t;
      // Newton's iteration x ← x(2 - px) doubles the correct low bits;
      // x = p is right modulo 8 for odd p, seven steps reach 128 bits.
      u128 x = p;
      for (int i = 0; i < 7; ++i) x *= 2 - p * x;
      t.inv128 = x;
      t.lim128 = ~u128(0) / p;
      t.inv64 = static_cast<std::uint64_t>(x);
      t.lim64 = ~std::uint64_t(0) / p;
      t.p = p;
      t.cube = p * p * p;
      t.fourth = t.cube * p;
      out.push_back(t);
    }
    return out;
  }();
  return primes;
}

// Removes every factor p from n, returning how many there were.
unsigned Remove(u128& n, const TrialPrime& t) {
  unsigned e = 0;
  while (n >> 64 != 0) {
    const u128 q = n * t.inv128;
    if (q > t.lim128) return e;
    n = q;
    ++e;
  }
  std::uint64_t x = static_cast<std::uint64_t>(n);
  for (;;) {
    const std::uint64_t q = x * t.inv64;
    if (q > t.lim64) break;
    x = q;
    ++e;
  }
  n = x;
  return e;
}

u128 Power(u128 p, unsigned e) {
  u128 x = 1;
  while (e-- > 0) x *= p;
  return x;
}

// The integer power-th root of n < 2^64 when n is a perfect power, else 0.
std::uint64_t ExactRoot(std::uint64_t n, int power) {
  const double approx = power == 2 ? std::sqrt(static_cast<double>(n)) : std::cbrt(static_cast<double>(n));
  const std::uint64_t r = static_cast<std::uint64_t>(std::llround(approx));
  // n < 2^44 here, so the rounded root is off by at most one.
  for (std::uint64_t c = r > 0 ? r - 1 : 0; c <= r + 1; ++c) {
    if (static_cast<u128>(Power(c, static_cast<unsigned>(power))) == n) return c;
  }
  return 0;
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
  const std::uint64_t low = static_cast<std::uint64_t>(n);
  unsigned twos = low != 0 ? static_cast<unsigned>(__builtin_ctzll(low))
                           : 64 + static_cast<unsigned>(__builtin_ctzll(static_cast<std::uint64_t>(n >> 64)));
  n >>= twos;
  take(2, twos);
  for (const TrialPrime& t : OddPrimes()) {
    // What is left has no prime factor below p. Once p^(power+1) passes
    // it, it has at most `power` prime factors, so it holds a power-th
    // power only by being one (p², or p³): a square p²q needs p²q ≥ p³.
    const std::uint64_t stop = pw == 2 ? t.cube : t.fourth;
    if (n < stop) {
      if (n == 1) return true;
      const std::uint64_t r = ExactRoot(static_cast<std::uint64_t>(n), power);
      if (r != 0) {
        k *= r;
      } else {
        rest *= n;
      }
      return true;
    }
    const unsigned e = Remove(n, t);
    if (e > 0) take(t.p, e);
  }
  return false;
}

}  // namespace forms
}  // namespace exact
