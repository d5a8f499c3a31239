#pragma once

// The digits of a double as "%.17g" writes them, fast, for the JSON writer.

namespace json_digits {

// "%.17g" of a finite value, written at out; the end is returned. Values
// whose exact 17 digits 128-bit integers give (about 1e-6 to 1e22, where
// roots and residuals mostly lie) take a short path; the rest go to
// to_chars, whose general format with a precision is specified to write
// what printf writes.
char* Exact17(char* out, double value);

}  // namespace json_digits
