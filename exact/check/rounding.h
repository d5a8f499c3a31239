#pragma once

// Whether a printed decimal is the correct rounding of every point of an
// interval.

#include <string>

#include "exact_roots.h"
#include "values.h"

namespace exact_check {

// Empty when every point of [lo, hi] rounds to d at `digits` significant
// digits (to nearest, exact ties to the even last digit), else why not.
// d must be written in its shortest form: no trailing zeros, "0" only for
// an interval that is exactly {0}.
std::string CheckRounding(const exact::Decimal& d, int digits, const Interval& part);

}  // namespace exact_check
