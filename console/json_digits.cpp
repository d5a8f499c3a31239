#include "json_digits.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "decimal_digits.h"
#include "json.h"

namespace json_digits {

namespace decimal = command::decimal;

char* Exact17(char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63;
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0 && m == 0) {
    if (negative) *out++ = '-';
    *out++ = '0';
    return out;
  }
  decimal::u128 n = 0;
  int x = 0;
  bool fast = biased != 0 && biased != 0x7FF;
  if (fast) {
    m |= std::uint64_t{1} << 52;
    const int e2 = biased - 1075;
    // floor((e2 + 52) * log10(2)): the exponent, or one below it.
    x = ((e2 + 52) * 78913) >> 18;
    fast = decimal::RoundScaled(m, e2, 16 - x, n);
    if (fast && n >= decimal::kTen.power[17]) {
      ++x;
      fast = decimal::RoundScaled(m, e2, 16 - x, n);
      // Rounding up to 10^17 carries into the next exponent.
      if (fast && n >= decimal::kTen.power[17]) fast = false;
    }
    if (fast && n < decimal::kTen.power[16]) fast = false;
  }
  if (!fast) {
    return std::to_chars(out, out + 32, value, std::chars_format::general, 17).ptr;
  }
  char digits[17];
  const std::uint64_t whole = static_cast<std::uint64_t>(n);  // below 10^17
  const std::uint64_t high = whole / 100000000u;              // below 10^9
  digits[0] = static_cast<char>('0' + high / 100000000u);
  decimal::WriteEight(digits + 1, static_cast<std::uint32_t>(high % 100000000u));
  decimal::WriteEight(digits + 9, static_cast<std::uint32_t>(whole % 100000000u));
  int last = 16;  // %g drops trailing zeros
  while (last > 0 && digits[last] == '0') --last;
  if (negative) *out++ = '-';
  if (x < -4 || x >= 17) {
    *out++ = digits[0];
    if (last > 0) {
      *out++ = '.';
      std::memcpy(out, digits + 1, last);
      out += last;
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    const int magnitude = x < 0 ? -x : x;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  } else if (x >= 0) {
    std::memcpy(out, digits, x + 1);
    out += x + 1;
    if (last > x) {
      *out++ = '.';
      std::memcpy(out, digits + x + 1, last - x);
      out += last - x;
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > x; --i) *out++ = '0';
    std::memcpy(out, digits, last + 1);
    out += last + 1;
  }
  return out;
}

}  // namespace json_digits

std::string ExactNumberText(double value) {
  char buffer[40];
  return std::string(buffer, json_digits::Exact17(buffer, value));
}
