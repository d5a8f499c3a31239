// ParseReal on arbitrary bytes: a finite value or ConvertError quoting the
// whole text, and the floating-point flags left as they were. Any other
// exception escapes and is reported by libFuzzer. Where the value needs a
// single rounding (at most 19 significant digits, a power of ten up to
// 10^27), it must also be the correctly rounded one, which strtold gives.
//
// Input: one byte that picks the decimal separator (separator.h), then the
// text.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "separator.h"

namespace {

// The digits and the scale of a text that ParseReal accepted, read again by
// the same grammar: blanks, a sign, digits, the separator and digits, an
// exponent whose digits stop once it reaches 500, blanks.
struct Decimal {
  bool negative = false;
  std::string digits;  // integer then fraction digits, leading zeros dropped
  long scale = 0;      // exponent minus the count of fraction digits
};

Decimal Read(const std::string& text, const std::string& separator) {
  Decimal d;
  std::size_t i = 0;
  auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  while (digit()) d.digits += text[i++];
  long fraction = 0;
  if (text.compare(i, separator.size(), separator) == 0) {
    i += separator.size();
    for (; digit(); ++fraction) d.digits += text[i++];
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    while (digit() && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (negative) exponent = -exponent;
  }
  d.digits.erase(0, d.digits.find_first_not_of('0') == std::string::npos
                        ? d.digits.size()
                        : d.digits.find_first_not_of('0'));
  d.scale = exponent - fraction;
  return d;
}

void CheckValue(const std::string& text, long double value) {
  const Decimal d = Read(text, command::DecimalSeparator());
  if (d.digits.size() > 19 || d.scale > 27 || d.scale < -27) return;
  const std::string plain = (d.negative ? "-" : "") + (d.digits.empty() ? "0" : d.digits) +
                            "e" + std::to_string(d.scale);
  long double expected;
  {
    solvers::FloatHold hold;
    expected = std::strtold(plain.c_str(), nullptr);
  }
  if (!(value == expected) || std::signbit(value) != std::signbit(expected)) {
    std::fprintf(stderr, "ParseReal(\"%s\") = %La, correctly rounded %s = %La\n", text.c_str(),
                 value, plain.c_str(), expected);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  SetSeparatorFromByte(data[0]);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  solvers::ResetFloatState();
  try {
    const long double value = command::ParseReal(text);
    if (!std::isfinite(value)) {
      std::fprintf(stderr, "ParseReal gave a value that is not finite\n");
      std::abort();
    }
    CheckValue(text, value);
  } catch (const command::ConvertError& error) {
    if (error.Message() != "'" + text + "' is not a valid floating point value") {
      std::fprintf(stderr, "unexpected conversion message: %s\n", error.what());
      std::abort();
    }
  }
  // The one-pass reader of short texts and the general one agree on every
  // text: the same bits, or both refuse it.
  {
    solvers::FloatHold hold;
    auto read = [&](long double (*reader)(const std::string&), long double& value) {
      try {
        value = reader(text);
        return true;
      } catch (const command::ConvertError&) {
        return false;
      }
    };
    long double fast = 0, full = 0;
    const bool fast_read = read(command::ParseRealUnheld, fast);
    const bool full_read = read(command::ParseRealInFull, full);
    if (fast_read != full_read || (fast_read && std::memcmp(&fast, &full, 10) != 0)) {
      std::fprintf(stderr, "ParseRealUnheld(\"%s\") = %La, in full %La\n", text.c_str(), fast,
                   full);
      std::abort();
    }
  }
  // The faults are held off inside: nothing may be left for the caller's
  // next Store() to trip over.
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) {
    std::fprintf(stderr, "ParseReal left floating-point flags raised\n");
    std::abort();
  }
  return 0;
}
