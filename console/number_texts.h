#pragma once

// Both texts the JSON writer needs of one double: the window's 15-digit
// text (as FormatReal writes it) and "%.17g", from a single generation of
// its exact digits.

#include <cstddef>
#include <string_view>

namespace cli {

struct NumberTexts {
  // FormatReal's text with the decimal separator given (already in the
  // form it is to be written in, e.g. escaped for JSON).
  char window[64];
  std::size_t window_size = 0;
  // "%.17g" in the "C" locale.
  char exact[40];
  std::size_t exact_size = 0;

  std::string_view Window() const { return {window, window_size}; }
  std::string_view Exact() const { return {exact, exact_size}; }
};

// Fills out for value. Normal values from about 1e-21 to 1e38 take one
// exact scaling to 18 digits, from which both roundings follow; the rest
// (zero, subnormals, the far ends, infinities) are written by FormatReal
// and the "%.17g" writer themselves.
void MakeNumberTexts(double value, std::string_view separator, NumberTexts& out);

// The same, given the texts of a number made before: its bits, or the
// bits of its negation (a conjugate root, the residual of one), make no
// new digits. Zeros and NaNs, whose window texts have no sign, and
// infinities are made anew.
void MakeNumberTextsLike(double value, double before, const NumberTexts& texts_before,
                         std::string_view separator, NumberTexts& out);

}  // namespace cli
