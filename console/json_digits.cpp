#include "json_digits.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "decimal_digits.h"
#include "json.h"

namespace json_digits {

namespace decimal = command::decimal;

namespace {

// "%.17g" of (negative ? -1 : 1) * d1.d2..d17 * 10^x, digits[last] the
// last that is not a trailing zero (%g drops those). The digits are moved
// 17 at a time whatever is needed of them (one move in place of a call with
// a length): 32 bytes of digits are readable, and at most 40 bytes are
// written.
char* PutExact(char* p, bool negative, const char* digits, int last, int x) {
  if (negative) *p++ = '-';
  if (x < -4 || x >= 17) {
    *p++ = digits[0];
    if (last > 0) {
      *p++ = '.';
      std::memcpy(p, digits + 1, 17);
      p += last;
    }
    *p++ = 'e';
    *p++ = x < 0 ? '-' : '+';
    const int magnitude = x < 0 ? -x : x;
    if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
  } else if (x >= 0) {
    std::memcpy(p, digits, 17);
    p += x + 1;
    if (last > x) {
      *p++ = '.';
      std::memcpy(p, digits + x + 1, 17);
      p += last - x;
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    std::memcpy(p, "000", 3);  // at most three zeros here
    p += -x - 1;
    std::memcpy(p, digits, 17);
    p += last + 1;
  }
  return p;
}

}  // namespace

char* Exact17(char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits << 1) == 0) {  // zeros, whose sign %g keeps
    if (bits >> 63) *out++ = '-';
    *out++ = '0';
    return out;
  }
  digits::Scaled scaled;
  if (!digits::Scale(value, scaled)) {
    return std::to_chars(out, out + 32, value, std::chars_format::general, 17).ptr;
  }
  return Exact17(out, scaled);
}

char* Exact17(char* out, const digits::Scaled& scaled) {
  // One digit more than 18 when x was one below floor(log10(|value|)).
  const int extra = scaled.floor >= digits::kTen.power[18] ? 1 : 0;
  std::uint64_t seventeen = digits::RoundCut(scaled.floor, scaled.rest, 1 + extra);
  int x = scaled.x + extra;
  // Rounding up to 10^17 carries into the next exponent.
  if (seventeen == digits::kTen.power[17]) {
    seventeen = static_cast<std::uint64_t>(digits::kTen.power[16]);
    ++x;
  }
  char text[48] = {};
  const std::uint64_t high = seventeen / 100000000u;  // below 10^9
  text[0] = static_cast<char>('0' + high / 100000000u);
  decimal::WriteEight(text + 1, static_cast<std::uint32_t>(high % 100000000u));
  decimal::WriteEight(text + 9, static_cast<std::uint32_t>(seventeen % 100000000u));
  // Trailing zeros counted on the integer, not read back from the digits
  // just stored.
  int last = 16;
  for (std::uint64_t v = seventeen; last > 0 && v % 10 == 0; v /= 10) --last;
  return PutExact(out, scaled.negative, text, last, x);
}

}  // namespace json_digits

std::string ExactNumberText(double value) {
  char buffer[40];
  return std::string(buffer, json_digits::Exact17(buffer, value));
}
