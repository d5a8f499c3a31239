#include "number_texts.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "decimal_digits.h"
#include "scaled_digits.h"
#include "json_digits.h"
#include "number_text.h"

namespace cli {

namespace {

using digits::kTen;

char* Put(char* p, std::string_view text) {
  if (text.size() == 1) {  // "." or ","
    *p++ = text[0];
    return p;
  }
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// The digits are copied 16 at a time, whatever is needed of them: one move
// in place of a call with a length. The text holds '0' after its last digit
// (so a copy also writes the zeros of "1000"), and the output has room.
void Copy16(char* p, const char* digits) { std::memcpy(p, digits, 16); }

// FormatReal's layout of 0.d1..d(count) * 10^exponent (count >= 1, no
// trailing zero unless count is 1), with digits[count..16] '0' and 32
// bytes readable; writes at most 40 bytes.
char* PutWindow(char* p, bool negative, const char* digits, int count, int exponent,
                std::string_view separator) {
  if (negative) *p++ = '-';
  if (exponent > 15 || exponent < -3) {
    *p++ = digits[0];
    if (count > 1) {
      p = Put(p, separator);
      Copy16(p, digits + 1);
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
    std::memcpy(p, "000", 3);  // at most three zeros here
    p += -exponent;
    Copy16(p, digits);
    p += count;
  } else if (count <= exponent) {
    Copy16(p, digits);  // the digits and zeros up to the separator's place
    p += exponent;
  } else {
    Copy16(p, digits);
    p += exponent;
    p = Put(p, separator);
    Copy16(p, digits + exponent);
    p += count - exponent;
  }
  return p;
}

// The digits of v < 10^17, 17 of them with leading zeros.
void WriteSeventeen(char* out, std::uint64_t v) {
  const std::uint64_t high = v / 100000000u;  // below 10^9
  out[0] = static_cast<char>('0' + high / 100000000u);
  command::decimal::WriteEight(out + 1, static_cast<std::uint32_t>(high % 100000000u));
  command::decimal::WriteEight(out + 9, static_cast<std::uint32_t>(v % 100000000u));
}

// Both texts written separately, for the values the short path leaves.
void Separately(double value, std::string_view separator, NumberTexts& out) {
  std::string window;
  command::AppendReal(window, value);
  const std::string& current = command::DecimalSeparator();
  const std::size_t at = window.find(current);
  if (at != std::string::npos) window.replace(at, current.size(), separator);
  std::memcpy(out.window, window.data(), window.size());
  out.window_size = window.size();
  out.exact_size = json_digits::Exact17(out.exact, value) - out.exact;
}

}  // namespace

void MakeNumberTexts(double value, std::string_view separator, NumberTexts& out) {
  // Zeros, the imaginary part of every real root: "0" in the window,
  // "-0" or "0" in "%.17g".
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits << 1) == 0) {
    out.window[0] = '0';
    out.window_size = 1;
    const bool negative = bits >> 63;
    out.exact[0] = '-';
    out.exact[negative] = '0';
    out.exact_size = 1 + negative;
    return;
  }
  digits::Scaled scaled;
  if (!digits::Scale(value, scaled)) return Separately(value, separator, out);
  // One more digit than 18 when x was one below floor(log10(|value|)).
  const int extra = scaled.floor >= kTen.power[18] ? 1 : 0;
  const int x = scaled.x + extra;

  // The window's text: the 18 digits correctly rounded, then rounded to 15
  // with halves up (the rounding of its number texts). A carry to 10^18 is
  // 10^15 at the second step as well.
  const std::uint64_t eighteen = digits::RoundCut(scaled.floor, scaled.rest, extra);
  std::uint64_t fifteen = eighteen / 1000 + (eighteen % 1000 >= 500);
  int exponent = x + 1;
  if (fifteen == 1000000000000000u) {
    fifteen = 100000000000000u;
    ++exponent;
  }
  char text[32] = {};
  WriteSeventeen(text, fifteen * 100);  // 15 digits then "00"
  // Trailing zeros counted on the integer, not read back from the digits
  // just stored (a store-to-load stall on every number).
  int count = 15;
  for (std::uint64_t v = fifteen; count > 1 && v % 10 == 0; v /= 10) --count;
  out.window_size =
      PutWindow(out.window, scaled.negative, text, count, exponent, separator) - out.window;

  out.exact_size = json_digits::Exact17(out.exact, scaled) - out.exact;
}

namespace {

// The text of -v from that of v (not zero, so it has a sign to flip).
void Negate(const char* text, std::size_t size, char* out, std::size_t& out_size) {
  if (text[0] == '-') {
    std::memcpy(out, text + 1, size - 1);
    out_size = size - 1;
  } else {
    out[0] = '-';
    std::memcpy(out + 1, text, size);
    out_size = size + 1;
  }
}

}  // namespace

void MakeNumberTextsLike(double value, double before, const NumberTexts& texts_before,
                         std::string_view separator, NumberTexts& out) {
  std::uint64_t bits, bits_before;
  std::memcpy(&bits, &value, sizeof bits);
  std::memcpy(&bits_before, &before, sizeof bits_before);
  // Finite and not zero: the texts of NaN have no sign either.
  const std::uint64_t magnitude = bits << 1;
  if (magnitude != 0 && magnitude < (std::uint64_t{0x7FF} << 53) &&
      magnitude == (bits_before << 1)) {
    if (bits == bits_before) {
      out = texts_before;
    } else {
      Negate(texts_before.window, texts_before.window_size, out.window, out.window_size);
      Negate(texts_before.exact, texts_before.exact_size, out.exact, out.exact_size);
    }
    return;
  }
  MakeNumberTexts(value, separator, out);
}

}  // namespace cli
