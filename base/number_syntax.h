#pragma once

// The syntax of a coefficient text, shared by the two readers of it: the
// solve command's conversion to extended precision and the exact layer's
// reading as a rational.
//
//   blanks, an optional sign, digits, the separator and digits (either run
//   of digits may be empty, not both), an optional exponent ("e" or "E", an
//   optional sign, digits), blanks.
//
// Blanks are spaces only. The exponent's digits are read until its
// magnitude reaches 500, so that "1e5000" leaves a digit over and is no
// number, while every exponent read fits an int.

#include <string>

struct NumberParts {
  bool negative = false;
  const char* integer = nullptr;   // the digits before the separator
  const char* integer_end = nullptr;
  const char* fraction = nullptr;  // the digits after it
  const char* fraction_end = nullptr;
  int exponent = 0;
};

// True when s is the UTF-8 form of exactly one code point: no overlong form,
// no surrogate, nothing above U+10FFFF.
bool IsOneCodePoint(const std::string& s);

// Splits text into its parts, pointing into it; false when it is no number.
bool ScanNumber(const std::string& text, const std::string& separator, NumberParts& parts);
