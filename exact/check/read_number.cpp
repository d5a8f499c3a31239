/*
 * Turns a number text into an exact rational in one pass from left to right. Read joins the digits
 * on both sides of the separator into one string and counts the fraction digits, then SetDecimal
 * applies the sign and the power of ten. The two public readers share this grammar and differ in
 * separator, blanks and exponent limit.
 */
#include "read_number.h"

#include <cstdint>
#include <cstring>

namespace exact_check {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when s is the UTF-8 form of exactly one code point (shortest form,
// no surrogate, at most U+10FFFF).
bool OneCodePoint(const std::string& s) {
  if (s.empty() || s.size() > 4) return false;
  // Plain char may be signed, and a lead byte such as 0xC3 would then compare as less than 0x80.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (byte(0) < 0x80) {
    length = 1, code = byte(0);
  } else if ((byte(0) & 0xE0u) == 0xC0u) {
    length = 2, code = byte(0) & 0x1Fu;
  } else if ((byte(0) & 0xF0u) == 0xE0u) {
    length = 3, code = byte(0) & 0x0Fu;
  } else if ((byte(0) & 0xF8u) == 0xF0u) {
    length = 4, code = byte(0) & 0x07u;
  } else {
    return false;
  }
  if (s.size() != length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return false;
    code = code << 6 | (byte(i) & 0x3Fu);
  }
  // Indexed by length, to refuse overlong forms: C0 AE decodes to 0x2E, below the 0x80 that two
  // bytes must reach.
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF)) return false;
  return code <= 0x10FFFF;
}

// sign * digits * 10^scale into out.
void SetDecimal(bool negative, const std::string& digits, std::int64_t scale, fmpq_t out) {
  fmpq_zero(out);
  // Zero whatever the sign or scale, so no power of ten is formed for it; an empty digit string
  // also ends here, before fmpz_set_str.
  if (digits.find_first_not_of('0') == std::string::npos) return;
  Fmpz n, p;
  fmpz_set_str(n.v, digits.c_str(), 10);
  if (negative) fmpz_neg(n.v, n.v);
  fmpz_ui_pow_ui(p.v, 10, static_cast<ulong>(scale < 0 ? -scale : scale));
  if (scale >= 0) {
    // Only the numerator is written; the denominator 1 comes from fmpq_zero above.
    fmpz_mul(fmpq_numref(out), n.v, p.v);
  } else {
    fmpq_set_fmpz_frac(out, n.v, p.v);
  }
}

// The common grammar; exponent digits are taken while the magnitude is
// below `exponent_stop`.
bool Read(const std::string& text, const std::string& separator, bool blanks, int exponent_stop,
          fmpq_t out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (blanks) {
    while (p < end && *p == ' ') ++p;
  }
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::string digits;
  bool any = false;
  while (p < end && IsDigit(*p)) digits += *p++, any = true;
  bool separated = false;
  std::int64_t fraction = 0;
  if (static_cast<std::size_t>(end - p) >= separator.size() &&
      std::memcmp(p, separator.data(), separator.size()) == 0) {
    separated = true;
    p += separator.size();
    while (p < end && IsDigit(*p)) digits += *p++, ++fraction;
  }
  if (!any && !separated) return false;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponent_negative = false;
    if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    // The limit is tested before a digit is taken, so with 500 the value can still reach 4999; a
    // digit left over makes the final p != end test refuse the text.
    while (p < end && IsDigit(*p) && exponent < exponent_stop) {
      exponent = exponent * 10 + (*p++ - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (blanks) {
    while (p < end && *p == ' ') ++p;
  }
  if (p != end) return false;
  // For 1.25e1 the digits are 125 and fraction is 2, so the scale is -1 and the result 125/10,
  // reduced to 25/2.
  SetDecimal(negative, digits, exponent - fraction, out);
  return true;
}

}  // namespace

bool ReadCoefficient(const std::string& text, const std::string& separator, fmpq_t out) {
  static const std::string kPoint = ".";
  return Read(text, OneCodePoint(separator) ? separator : kPoint, true, 500, out);
}

bool ReadWritten(const std::string& text, fmpq_t out) {
  static const std::string kPoint = ".";
  return !text.empty() && Read(text, kPoint, false, 1000000, out);
}

}  // namespace exact_check
