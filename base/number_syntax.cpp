/*
 * Reads a number's text in one forward pass with a pointer that never backs up, recording where
 * each digit run starts and stops and leaving their conversion to the caller.
 */
#include "number_syntax.h"

#include <cstring>

#include "utf8.h"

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

// The empty test matters because Utf8SequenceLength gives 0 there, which would equal the size.
bool IsOneCodePoint(const std::string& s) {
  return !s.empty() && Utf8SequenceLength(s, 0) == s.size();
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
  // The length test comes first so that memcmp stays inside the text.
  if (static_cast<std::size_t>(end - p) >= separator.size() &&
      std::memcmp(p, separator.data(), separator.size()) == 0) {
    separator_read = true;
    p += separator.size();
  }
  parts.fraction = p;
  if (separator_read) p = SkipDigits(p, end);
  parts.fraction_end = p;
  if (parts.integer == parts.integer_end && !separator_read) return false;

  // The limit is tested before each digit, so 499 still takes one more and 4999 is the largest
  // magnitude.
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
