#include "number_texts.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "decimal_digits.h"
#include "json_digits.h"
#include "number_text.h"

namespace cli {

namespace {

using decimal::u128;
using decimal::kTen;

// What is left of m * 2^e2 * 10^s below its integer part, against one half.
enum class Rest { kZero, kBelowHalf, kHalf, kAboveHalf };

Rest Compare(bool above_zero, int against_half) {
  if (against_half > 0) return Rest::kAboveHalf;
  if (against_half == 0) return Rest::kHalf;
  return above_zero ? Rest::kBelowHalf : Rest::kZero;
}

// floor(m * 2^e2 * 10^s) and what is left below it, exactly, for m < 2^53
// and a floor below 10^19; the same three ways of forming the product as
// decimal::RoundScaled, which rounds where this keeps the rest. False when
// the products would not fit.
bool ScaledFloor(std::uint64_t m, int e2, int s, std::uint64_t& floor, Rest& rest) {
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
    if (-s > decimal::kMaxPower) return false;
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
    const u128 r = product & ((u128{1} << k) - 1);
    const u128 half = u128{1} << (k - 1);
    floor = static_cast<std::uint64_t>(q);
    rest = Compare(r != 0, r > half ? 1 : r == half ? 0 : -1);
    return true;
  }
  // m * 10^s / 2^k with the product in three 64-bit words (below 2^180).
  if (s < 0 || s > decimal::kMaxPower || k > 190) return false;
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

char* Put(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// FormatReal's layout of 0.d1..d(count) * 10^exponent (count >= 1, no
// trailing zero unless count is 1).
char* PutWindow(char* p, bool negative, const char* digits, int count, int exponent,
                std::string_view separator) {
  if (negative) *p++ = '-';
  if (exponent > 15 || exponent < -3) {
    *p++ = digits[0];
    if (count > 1) {
      p = Put(p, separator);
      std::memcpy(p, digits + 1, count - 1);
      p += count - 1;
    }
    *p++ = 'E';
    int shown = exponent - 1;
    if (shown < 0) {
      *p++ = '-';
      shown = -shown;
    }
    // |shown| is below 330 here.
    if (shown >= 100) *p++ = static_cast<char>('0' + shown / 100);
    if (shown >= 10) *p++ = static_cast<char>('0' + shown / 10 % 10);
    *p++ = static_cast<char>('0' + shown % 10);
  } else if (exponent <= 0) {
    *p++ = '0';
    p = Put(p, separator);
    for (int i = exponent; i < 0; ++i) *p++ = '0';
    std::memcpy(p, digits, count);
    p += count;
  } else if (count <= exponent) {
    std::memcpy(p, digits, count);
    p += count;
    for (int i = count; i < exponent; ++i) *p++ = '0';
  } else {
    std::memcpy(p, digits, exponent);
    p += exponent;
    p = Put(p, separator);
    std::memcpy(p, digits + exponent, count - exponent);
    p += count - exponent;
  }
  return p;
}

// "%.17g" of (negative ? -1 : 1) * d1.d2..d17 * 10^x, digits[last] the
// last that is not a trailing zero (%g drops those).
char* PutExact(char* p, bool negative, const char* digits, int last, int x) {
  if (negative) *p++ = '-';
  if (x < -4 || x >= 17) {
    *p++ = digits[0];
    if (last > 0) {
      *p++ = '.';
      std::memcpy(p, digits + 1, last);
      p += last;
    }
    *p++ = 'e';
    *p++ = x < 0 ? '-' : '+';
    const int magnitude = x < 0 ? -x : x;
    if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
  } else if (x >= 0) {
    std::memcpy(p, digits, x + 1);
    p += x + 1;
    if (last > x) {
      *p++ = '.';
      std::memcpy(p, digits + x + 1, last - x);
      p += last - x;
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > x; --i) *p++ = '0';
    std::memcpy(p, digits, last + 1);
    p += last + 1;
  }
  return p;
}

// The digits of v < 10^17, 17 of them with leading zeros.
void WriteSeventeen(char* out, std::uint64_t v) {
  const std::uint64_t high = v / 100000000u;  // below 10^9
  out[0] = static_cast<char>('0' + high / 100000000u);
  decimal::WriteEight(out + 1, static_cast<std::uint32_t>(high % 100000000u));
  decimal::WriteEight(out + 9, static_cast<std::uint32_t>(v % 100000000u));
}

// Both texts written separately, for the values the short path leaves.
void Separately(double value, std::string_view separator, NumberTexts& out) {
  std::string window;
  AppendReal(window, value);
  const std::string& current = DecimalSeparator();
  const std::size_t at = window.find(current);
  if (at != std::string::npos) window.replace(at, current.size(), separator);
  std::memcpy(out.window, window.data(), window.size());
  out.window_size = window.size();
  out.exact_size = json_digits::Exact17(out.exact, value) - out.exact;
}

}  // namespace

void MakeNumberTexts(double value, std::string_view separator, NumberTexts& out) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63;
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return Separately(value, separator, out);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e2 = biased - 1075;
  // floor((e2 + 52) * log10(2)): floor(log10(|value|)), or one below it.
  int x = ((e2 + 52) * 78913) >> 18;
  std::uint64_t f = 0;  // the 18 digits, cut
  Rest rest = Rest::kZero;
  if (!ScaledFloor(m, e2, 17 - x, f, rest)) return Separately(value, separator, out);
  if (f >= kTen.power[18]) {
    ++x;
    if (!ScaledFloor(m, e2, 17 - x, f, rest)) return Separately(value, separator, out);
  }
  if (f < kTen.power[17] || f >= kTen.power[18]) return Separately(value, separator, out);

  // The window's text: the 18 digits correctly rounded, then rounded to 15
  // with halves up (the rounding of its number texts). A carry to 10^18 is
  // 10^15 at the second step as well.
  const bool up18 = rest == Rest::kAboveHalf || (rest == Rest::kHalf && (f & 1));
  const std::uint64_t eighteen = f + up18;
  std::uint64_t fifteen = eighteen / 1000 + (eighteen % 1000 >= 500);
  int exponent = x + 1;
  if (fifteen == 1000000000000000u) {
    fifteen = 100000000000000u;
    ++exponent;
  }
  char digits[17];
  WriteSeventeen(digits, fifteen * 100);  // 15 digits then "00"
  // Trailing zeros counted on the integer, not read back from the digits
  // just stored (a store-to-load stall on every number).
  int count = 15;
  for (std::uint64_t v = fifteen; count > 1 && v % 10 == 0; v /= 10) --count;
  out.window_size =
      PutWindow(out.window, negative, digits, count, exponent, separator) - out.window;

  // "%.17g": the exact value rounded once to 17 digits, ties to even, from
  // the cut 18 digits and whether anything was left below them.
  std::uint64_t seventeen = f / 10;
  const unsigned cut = static_cast<unsigned>(f % 10);
  if (cut > 5 || (cut == 5 && (rest != Rest::kZero || (seventeen & 1)))) ++seventeen;
  int x17 = x;
  if (seventeen == kTen.power[17]) {
    seventeen = static_cast<std::uint64_t>(kTen.power[16]);
    ++x17;
  }
  WriteSeventeen(digits, seventeen);
  int last = 16;
  for (std::uint64_t v = seventeen; last > 0 && v % 10 == 0; v /= 10) --last;
  out.exact_size = PutExact(out.exact, negative, digits, last, x17) - out.exact;
}

}  // namespace cli
