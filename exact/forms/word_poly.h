#pragma once

// A quartic whose coefficients fit in two words each, as the fast path
// reads most typed equations: the forms' cheap proof and the description
// work on it directly, without FLINT integers (a two-word fmpz costs an
// allocation each).

#include <flint/flint.h>

namespace exact {
namespace forms {

struct WordPoly {
  // Coefficient k (of x^k) is (negative[k] ? -1 : 1) (hi[k] 2^64 + lo[k]);
  // the polynomial is primitive with a positive leading coefficient, as
  // the Arb path's is.
  ulong hi[5] = {0, 0, 0, 0, 0};
  ulong lo[5] = {0, 0, 0, 0, 0};
  bool negative[5] = {false, false, false, false, false};
};

}  // namespace forms
}  // namespace exact
