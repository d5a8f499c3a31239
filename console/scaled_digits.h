#pragma once

// The exact digits of a double at a chosen decimal scale, cut rather than
// rounded, with what was cut off: every rounding of the same number (the
// window's 15 digits, "%.17g") then follows from one scaling.

#include <cstdint>

#include "decimal_digits.h"

namespace digits {

using command::decimal::kTen;
using command::decimal::u128;

// What is left of m * 2^e2 * 10^s below its integer part, against one half.
enum class Rest { kZero, kBelowHalf, kHalf, kAboveHalf };

inline Rest Compare(bool above_zero, int against_half) {
  if (against_half > 0) return Rest::kAboveHalf;
  if (against_half == 0) return Rest::kHalf;
  return above_zero ? Rest::kBelowHalf : Rest::kZero;
}

// 5^0 .. 5^32: m * 5^s stays below 2^128 for m < 2^53.
inline constexpr int kMaxFivePower = 32;
struct PowersOfFive {
  u128 power[kMaxFivePower + 1];
  constexpr PowersOfFive() : power() {
    power[0] = 1;
    for (int i = 1; i <= kMaxFivePower; ++i) power[i] = power[i - 1] * 5;
  }
};
inline constexpr PowersOfFive kFive;

// floor(m * 2^e2 * 10^s) and what is left below it, exactly, for m < 2^53
// and a floor below 10^19; the same three ways of forming the product as
// command::decimal::RoundScaled, which rounds where this keeps the rest. False when
// the products would not fit.
inline bool ScaledFloor(std::uint64_t m, int e2, int s, std::uint64_t& floor, Rest& rest) {
  if (e2 >= 0) {
    if (e2 > 127 - 53) return false;
    const u128 value = static_cast<u128>(m) << e2;
    if (s >= 0) {
      if (s > 19) return false;
      const u128 n = value * kTen.power[s];
      if ((n >> 64) != 0) return false;
      floor = static_cast<std::uint64_t>(n);
      rest = Rest::kZero;
      return true;
    }
    if (-s > command::decimal::kMaxPower) return false;
    const u128 divisor = kTen.power[-s];
    const u128 n = value / divisor;
    if ((n >> 64) != 0) return false;
    const u128 r = value - n * divisor;
    floor = static_cast<std::uint64_t>(n);
    rest = Compare(r != 0, 2 * r > divisor ? 1 : 2 * r == divisor ? 0 : -1);
    return true;
  }
  const int k = -e2;
  if (s >= 0 && s <= 19 && k < 128) {
    const u128 product = static_cast<u128>(m) * static_cast<std::uint64_t>(kTen.power[s]);
    const u128 q = product >> k;
    if ((q >> 64) != 0) return false;
    // The k bits below the quotient moved to the top (1 <= k < 128): one
    // half is then the top bit alone.
    const u128 r = product << (128 - k);
    constexpr u128 kHalf = u128{1} << 127;
    floor = static_cast<std::uint64_t>(q);
    rest = Compare(r != 0, r > kHalf ? 1 : r == kHalf ? 0 : -1);
    return true;
  }
  // m * 10^s / 2^k = m * 5^s / 2^(k - s), below 2^128 up to s = 32 (5^32 <
  // 2^75): the values down to about 1e-15, residuals among them.
  if (s > 19 && s <= kMaxFivePower && k - s >= 1 && k - s < 128) {
    const u128 five = kFive.power[s];
    const u128 product = static_cast<u128>(m) * static_cast<std::uint64_t>(five) +
                         (static_cast<u128>(m) * static_cast<std::uint64_t>(five >> 64) << 64);
    const int t = k - s;
    const u128 q = product >> t;
    if ((q >> 64) != 0) return false;
    const u128 r = product << (128 - t);
    constexpr u128 kHalf = u128{1} << 127;
    floor = static_cast<std::uint64_t>(q);
    rest = Compare(r != 0, r > kHalf ? 1 : r == kHalf ? 0 : -1);
    return true;
  }
  // m * 10^s / 2^k with the product in three 64-bit words (below 2^180).
  if (s < 0 || s > command::decimal::kMaxPower || k > 190) return false;
  const u128 power = kTen.power[s];
  const u128 low = static_cast<u128>(m) * static_cast<std::uint64_t>(power);
  const u128 high = static_cast<u128>(m) * static_cast<std::uint64_t>(power >> 64);
  const u128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
  const std::uint64_t w[4] = {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
                              static_cast<std::uint64_t>(middle >> 64) +
                                  static_cast<std::uint64_t>(high >> 64),
                              0};
  const int word = k / 64, shift = k % 64;
  std::uint64_t q = w[word] >> shift;
  if (shift) q |= w[word + 1] << (64 - shift);
  if (word + 1 < 3 && (w[word + 1] >> shift) != 0) return false;
  if (word + 2 < 3 && w[word + 2] != 0) return false;
  // The bit below the quotient is the half; the bits under it the rest.
  const int half = k - 1;
  const bool half_bit = (w[half / 64] >> (half % 64)) & 1;
  bool below = (w[half / 64] & ((std::uint64_t{1} << (half % 64)) - 1)) != 0;
  for (int i = 0; i < half / 64; ++i) below |= w[i] != 0;
  floor = q;
  rest = Compare(half_bit || below, half_bit ? (below ? 1 : 0) : -1);
  return true;
}

// A double's significant digits: floor(|value| * 10^(17 - x)) in [10^17,
// 10^19) with x = floor(log10(|value|)) or one below it, and the rest.
// False for zero, subnormals, infinities and NaN and where the products
// would not fit (outside about 1e-21 to 1e38): those go the long way.
struct Scaled {
  bool negative = false;
  int x = 0;
  std::uint64_t floor = 0;
  Rest rest = Rest::kZero;
};
inline bool Scale(double value, Scaled& out) {
  std::uint64_t bits;
  __builtin_memcpy(&bits, &value, sizeof bits);
  out.negative = bits >> 63;
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e2 = biased - 1075;
  // floor((e2 + 52) * log10(2)): floor(log10(|value|)), or one below it.
  out.x = ((e2 + 52) * 78913) >> 18;
  return ScaledFloor(m, e2, 17 - out.x, out.floor, out.rest) &&
         out.floor >= static_cast<std::uint64_t>(kTen.power[17]);
}

// (f + r) / 10^d rounded to nearest, ties to even, where r in [0, 1) is
// what `rest` says of the part below f; d from 0 to 2.
inline std::uint64_t RoundCutBy(std::uint64_t f, Rest rest, std::uint64_t unit) {
  const std::uint64_t q = f / unit, cut = f % unit, half = unit / 2;
  const bool up = cut > half || (cut == half && (rest != Rest::kZero || (q & 1)));
  return q + up;
}
inline std::uint64_t RoundCut(std::uint64_t f, Rest rest, int d) {
  // Constant divisors, so that each division is a multiplication: a
  // divisor known only at run time is a hardware division of some 40
  // cycles.
  if (d == 1) return RoundCutBy(f, rest, 10);
  if (d == 2) return RoundCutBy(f, rest, 100);
  return f + (rest == Rest::kAboveHalf || (rest == Rest::kHalf && (f & 1)));
}

}  // namespace digits
