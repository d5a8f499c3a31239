/*
 * Splits a decimal number text into a sign, two digit runs and an exponent, and tells whether a
 * string is one well-formed UTF-8 character. The scan moves a single cursor left to right and
 * accepts the text only if the cursor reaches its end. The digit runs are pointers into the
 * caller's string, not copies, so they hold only while that string lives unchanged.
 */
#include "number_syntax.h"

#include <cstdint>
#include <cstring>

namespace {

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
  // Indexed by length, to refuse overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 that
  // three bytes need.
  static const std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length]) return false;
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  return code <= 0x10FFFF;
}

bool ScanNumber(const std::string& text, const std::string& separator, NumberParts& parts) {
  const char* p = text.data();
  const char* const end = p + text.size();
  p = SkipBlanks(p, end);
  parts.negative = false;
  if (p < end && (*p == '+' || *p == '-')) parts.negative = *p++ == '-';

  parts.integer = p;
  p = SkipDigits(p, end);
  parts.integer_end = p;
  bool separator_read = false;
  if (static_cast<std::size_t>(end - p) >= separator.size() &&
      std::memcmp(p, separator.data(), separator.size()) == 0) {
    separator_read = true;
    p += separator.size();
  }
  parts.fraction = p;
  if (separator_read) p = SkipDigits(p, end);
  parts.fraction_end = p;
  // A separator alone passes with both digit runs empty; "e5" has neither digits nor separator and
  // fails.
  if (parts.integer == parts.integer_end && !separator_read) return false;

  // Stays 0 when no digit follows the E. Reading stops once the value reaches 500, so 4999 is the
  // largest magnitude; a digit after that stays unread and fails the final test.
  int exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponent_negative = false;
    if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (exponent_negative) exponent = -exponent;
  }
  parts.exponent = exponent;
  p = SkipBlanks(p, end);
  return p == end;
}
