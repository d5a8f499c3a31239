#pragma once

#include <cstdint>
#include <string>

namespace command {

// The number text format of coefficients and results: decimal digits with
// the user's decimal separator, no thousands grouping, 15 significant digits
// on output, exponent notation outside [0.0001, 1e15).

// The decimal separator, one character, as UTF-8. "." until set.
const std::string& DecimalSeparator();
// Replaces the separator. Anything but exactly one character (one UTF-8
// code point) gives ".".
void SetDecimalSeparator(const std::string& separator);

// Text of a stored value: "0", "-2,5", "1,23456E-5", "INF", "NAN" ...
std::string FormatReal(double value);
// The same text, appended to text (saves a string where texts are joined).
void AppendReal(std::string& text, double value);

// The text of (negative ? -1 : 1) * 0.d1 d2 ... d(count) * 10^exponent in the
// same format, appended to text: 1 <= count <= kMaxTextDigits, digits[0] is
// not '0' and the last digit is not '0' unless count is 1. FormatReal lays
// out its 15 digits with it, the exact roots their 17 (at most 40).
inline constexpr int kMaxTextDigits = 64;
void AppendNumberText(std::string& text, bool negative, const char* digits, int count,
                      std::int64_t exponent);

// Value of a coefficient text in extended precision, or ConvertError with
// the message "'<text>' is not a valid floating point value". The faults
// are held off inside; the caller rounds the result with Store().
long double ParseReal(const std::string& text);
// The same without holding the flags off: for the solve command, which
// clears them once a run. A conversion that succeeds raises inexact or
// underflow at most (an overflow leaves the extended range and is refused),
// and neither tells a later store's fault apart.
long double ParseRealUnheld(const std::string& text);
// The same by the general reader alone. ParseRealUnheld reads the common
// short texts in one pass of its own and must give these bits for every
// text (and refuse the same ones).
long double ParseRealInFull(const std::string& text);

}  // namespace command
