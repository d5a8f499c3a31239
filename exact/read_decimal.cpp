// The coefficient texts read exactly, by the same grammar as the number
// text conversion of the solve command (which this layer does not link).

#include <cstring>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// True when s is the UTF-8 form of exactly one code point: no overlong form,
// no surrogate, nothing above U+10FFFF. Any other separator reads as ".",
// as the command's separator setting does.
bool IsOneCodePoint(const std::string& s) {
  if (s.empty() || s.size() > 4) return false;
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  std::size_t length;
  std::uint32_t code;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return false;
  }
  if (s.size() != length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(s[i]);
    if ((next & 0xC0u) != 0x80u) return false;
    code = code << 6 | (next & 0x3Fu);
  }
  static const std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length]) return false;
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  return code <= 0x10FFFF;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p, const char* end) {
  while (p < end && IsDigit(*p)) ++p;
  return p;
}

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && *p == ' ') ++p;
  return p;
}

}  // namespace

bool ReadDecimal(const std::string& text, const std::string& separator_text,
                 DecimalNumber& out) {
  static const std::string kPoint = ".";
  const std::string& separator = IsOneCodePoint(separator_text) ? separator_text : kPoint;
  const char* p = text.data();
  const char* const end = p + text.size();
  p = SkipBlanks(p, end);
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  const char* const integer = p;
  p = SkipDigits(p, end);
  const char* const integer_end = p;
  bool separator_read = false;
  if (static_cast<std::size_t>(end - p) >= separator.size() &&
      std::memcmp(p, separator.data(), separator.size()) == 0) {
    separator_read = true;
    p += separator.size();
  }
  const char* const fraction = p;
  if (separator_read) p = SkipDigits(p, end);
  const char* const fraction_end = p;
  if (integer == integer_end && !separator_read) return false;

  int exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponent_negative = false;
    if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    // The digit that brings the magnitude to 500 or more is the last one
    // read, so the exponent stays below 5000.
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (exponent_negative) exponent = -exponent;
  }
  p = SkipBlanks(p, end);
  if (p != end) return false;

  out.negative = negative;
  out.digits.clear();
  out.digits.reserve(static_cast<std::size_t>((integer_end - integer) + (fraction_end - fraction)));
  out.digits.append(integer, integer_end);
  out.digits.append(fraction, fraction_end);
  out.scale = exponent - static_cast<std::int64_t>(fraction_end - fraction);
  const std::size_t first = out.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    out.digits.clear();
    out.scale = 0;
    return true;
  }
  const std::size_t last = out.digits.find_last_not_of('0');
  out.scale += static_cast<std::int64_t>(out.digits.size() - 1 - last);
  out.digits.erase(last + 1);
  out.digits.erase(0, first);
  return true;
}

}  // namespace detail
}  // namespace exact
