// FormatReal on arbitrary doubles: the text of a finite value reads back,
// through ParseReal and Store(), to a double with the very same text; an
// infinity gives "INF" or "-INF" and a NaN "NAN". FormatReal raises no
// floating-point fault flag (inexact may be left behind).
//
// Input: 8 bytes, the double in memory order; a ninth byte, when there is
// one, picks the decimal separator (separator.h), else ".".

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

[[noreturn]] void Fail(const char* what, double value, const std::string& text) {
  std::fprintf(stderr, "%s: value %a, text \"%s\", separator \"%s\"\n", what, value,
               text.c_str(), command::DecimalSeparator().c_str());
  std::abort();
}

// The one text whose value lies beyond the double range: the largest
// doubles, rounded to 15 digits, round up past the overflow threshold, and
// Store() rightly raises the overflow error when the text is read back.
bool IsRoundedUpMaximum(const std::string& text) {
  const std::string digits = "1" + command::DecimalSeparator() + "79769313486232E308";
  return text == digits || text == "-" + digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  SetSeparatorFromByte(size > 8 ? data[8] : 0);

  solvers::ResetFloatState();
  const std::string text = command::FormatReal(value);
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) {
    Fail("FormatReal raised a fault flag", value, text);
  }

  if (std::isnan(value)) {
    if (text != "NAN") Fail("wrong NaN text", value, text);
    return 0;
  }
  if (std::isinf(value)) {
    if (text != (value > 0 ? "INF" : "-INF")) Fail("wrong infinity text", value, text);
    return 0;
  }

  double back;
  try {
    back = solvers::Store(command::ParseReal(text));
  } catch (const solvers::FloatError& error) {
    if (error.What() == solvers::FloatError::Kind::Overflow && IsRoundedUpMaximum(text)) return 0;
    Fail(command::ErrorMessage(error).c_str(), value, text);
  } catch (const command::Error& error) {
    Fail(error.what(), value, text);
  }
  const std::string again = command::FormatReal(back);
  if (again != text) Fail(("reads back as \"" + again + "\"").c_str(), value, text);
  return 0;
}
