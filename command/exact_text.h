#pragma once

// The exact roots in the program's own texts: the section of the text output
// and of the copied result, and the tooltip of a root box. Numbers are in the
// window's number format (the user's separator, "E" and its exponent outside
// [0.0001, 1e15)), with as many significant digits as asked for.

#include <array>
#include <string>

#include "exact_roots.h"

namespace command {

// A correctly rounded decimal in the window's number format, trailing zeros
// dropped: "2,001", "-1,5E-20", "1E400".
std::string FormatDecimal(const exact::Decimal& d);

// An error with two significant digits in the window's format, "1,2E-16";
// "0", and "INF" for an error beyond the double range.
std::string ErrorText(double error);

// Root i of result in the window's format, as a root box shows a root: the
// real part alone for a real root, else "<re> +i*  <im>". `certified` is set
// to whether both parts are proved to round to what is shown.
std::string FormatExactRoot(const exact::Result& result, std::size_t i, int digits,
                            bool& certified);

// The section "Точные корни": its heading and one line a root (17 digits),
// "x1 = 2", "x2 = 1 +i*  -2, кратность 2", "x3 ≈ ... (не доказано)" for a
// root the budget left unproved; for an equation without roots or with
// every number a root, the line the window shows for it; a line saying so
// when the coefficients were too long to work on or the budget ran out
// before any root was isolated. Every line ends in "\n".
// With `digits` other than 17 (1 to 10000, quartic-cli --digits) every part
// is rounded to that many digits on demand.
std::string ExactRootsText(const exact::Result& result, int digits = 17);

// A decimal of any length in the window's number format (FormatDecimal for
// up to its 64 digits, the same layout beyond).
std::string FormatLongDecimal(const exact::Decimal& d);

// The tooltip of a root box showing re + i*im: the exact root nearest to
// it (15 digits, as the boxes show numbers), its multiplicity when above 1,
// and the box's relative error against it (its absolute error where that
// root is 0). Empty when the equation has no isolated roots.
std::string ExactTooltip(const exact::Result& result, double re, double im);

struct Solution;

// Everything the window shows of one solve, as plain text for the
// clipboard: the equation's heading, the five coefficients as typed
// ("A = 1"), and, when given, a blank line and the result blocks and the
// report of the solve (ResultText), and a blank line and the exact roots.
std::string CopiedResultText(const std::array<std::string, 5>& coefficients,
                             const command::Solution* solution, const exact::Result* exact);

}  // namespace command
