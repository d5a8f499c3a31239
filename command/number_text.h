#pragma once

#include <string>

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

// Value of a coefficient text in extended precision, or ConvertError with
// the message "'<text>' is not a valid floating point value". The faults
// are held off inside; the caller rounds the result with Store().
long double ParseReal(const std::string& text);
