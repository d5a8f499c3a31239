#pragma once

// The digits of a double as "%.17g" writes them, fast, for the JSON writer.

#include "scaled_digits.h"

namespace json_digits {

// "%.17g" of a finite value, written at out (which has room for 40 bytes:
// the digits are moved in fixed-size pieces); the end is returned. Values
// whose exact digits 128-bit integers give (about 1e-21 to 1e38, where
// roots and residuals mostly lie) take a short path; the rest go to
// to_chars, whose general format with a precision is specified to write
// what printf writes.
char* Exact17(char* out, double value);
// The same from the value's scaled digits (digits::Scale true).
char* Exact17(char* out, const digits::Scaled& scaled);

}  // namespace json_digits
