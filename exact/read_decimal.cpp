// The coefficient texts read exactly, by the syntax the solve command's
// conversion also reads (number_syntax.h).

#include "internal.h"
#include "number_syntax.h"

namespace exact {
namespace detail {

bool ReadDecimal(const std::string& text, const std::string& separator_text,
                 DecimalNumber& out) {
  // Any other separator reads as ".", as the command's separator setting
  // does.
  static const std::string kPoint = ".";
  const std::string& separator = IsOneCodePoint(separator_text) ? separator_text : kPoint;
  NumberParts parts;
  if (!ScanNumber(text, separator, parts)) return false;
  const char* const integer = parts.integer;
  const char* const integer_end = parts.integer_end;
  const char* const fraction = parts.fraction;
  const char* const fraction_end = parts.fraction_end;
  const int exponent = parts.exponent;

  out.negative = parts.negative;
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
