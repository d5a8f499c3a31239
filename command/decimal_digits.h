#pragma once

// Exact decimal digits of doubles with 128-bit integers, shared by the
// number texts of the window and the "%.17g" texts of the console: no
// floating-point arithmetic, so no rounding but the one asked for.

#include <cstdint>
#include <cstring>

namespace command {

namespace decimal {

// 10^0 .. 10^38, all below 2^127.
__extension__ typedef unsigned __int128 u128;
inline constexpr int kMaxPower = 38;
struct PowersOfTen {
  u128 power[kMaxPower + 1];
  constexpr PowersOfTen() : power() {
    power[0] = 1;
    for (int i = 1; i <= kMaxPower; ++i) power[i] = power[i - 1] * 10;
  }
};
inline constexpr PowersOfTen kTen;

// m * 2^e2 * 10^s rounded to the nearest integer N, ties to even (as printf
// and to_chars round an exact decimal), for m < 2^53 and an N below 10^19:
// the significant digits of a value for a chosen exponent. False when the
// exact products would not fit in the integers used here (roughly outside
// 1e-21 to 1e38).
inline bool RoundScaled(std::uint64_t m, int e2, int s, u128& n) {
  if (e2 >= 0) {
    if (e2 > 127 - 53) return false;
    const u128 value = static_cast<u128>(m) << e2;
    if (s >= 0) {
      n = value * kTen.power[s];  // below 10^19, so s <= 19
      return true;
    }
    if (-s > kMaxPower) return false;
    const u128 divisor = kTen.power[-s];
    n = value / divisor;
    const u128 rest = value - n * divisor;
    if (2 * rest > divisor || (2 * rest == divisor && (n & 1))) ++n;
    return true;
  }
  const int k = -e2;
  if (s >= 0 && s <= 19 && k < 128) {
    // The product in two words (below 2^117): values from about 1e-3 up.
    const u128 product = static_cast<u128>(m) * static_cast<std::uint64_t>(kTen.power[s]);
    u128 q = product >> k;
    if ((q >> 64) != 0) return false;
    const u128 rest = product & ((u128{1} << k) - 1);
    const u128 half = u128{1} << (k - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
    n = q;
    return true;
  }
  // m * 10^s / 2^k with the product in three 64-bit words (below 2^180).
  if (s < 0 || s > kMaxPower || k > 190) return false;
  const u128 power = kTen.power[s];
  const u128 low = static_cast<u128>(m) * static_cast<std::uint64_t>(power);
  const u128 high = static_cast<u128>(m) * static_cast<std::uint64_t>(power >> 64);
  const u128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
  const std::uint64_t w[4] = {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
                              static_cast<std::uint64_t>(middle >> 64) +
                                  static_cast<std::uint64_t>(high >> 64),
                              0};
  const auto bit = [&](int i) { return (w[i / 64] >> (i % 64)) & 1; };
  const int word = k / 64, shift = k % 64;
  std::uint64_t q = w[word] >> shift;
  if (shift) q |= w[word + 1] << (64 - shift);
  if (word + 1 < 3 && (w[word + 1] >> shift) != 0) return false;
  if (word + 2 < 3 && w[word + 2] != 0) return false;
  // The rest against one half: the bit below the quotient, and any below it.
  const int half = k - 1;
  bool below = (w[half / 64] & ((std::uint64_t{1} << (half % 64)) - 1)) != 0;
  for (int i = 0; i < half / 64; ++i) below |= w[i] != 0;
  if (bit(half) && (below || (q & 1))) ++q;
  n = q;
  return true;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "WriteEight lays the digits out little-endian");

// The eight decimal digits of v < 10^8, leading zeros included: its two
// halves below 10^4 side by side in one word, split into pairs and then
// into digits in every lane at once (multiplications by 10486 / 2^20 and
// 103 / 2^10 divide by 100 and by 10 exactly in these ranges), the first
// digit in the lowest byte as memory order on a little-endian machine
// wants it.
inline void WriteEight(char* out, std::uint32_t v) {
  const std::uint64_t high = v / 10000, low = v % 10000;
  const std::uint64_t merged = high | (low << 32);
  const std::uint64_t top = ((merged * 10486) >> 20) & ((std::uint64_t{0x7F} << 32) | 0x7F);
  const std::uint64_t bottom = merged - 100 * top;
  const std::uint64_t hundreds = (bottom << 16) + top;
  std::uint64_t tens = (hundreds * 103) >> 10;
  constexpr std::uint64_t kDigitLanes = 0x000F000F000F000F;
  tens &= kDigitLanes;
  tens += (hundreds - 10 * tens) << 8;
  tens |= 0x3030303030303030;
  std::memcpy(out, &tens, sizeof tens);
}

}  // namespace decimal

}  // namespace command
