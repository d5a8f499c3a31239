#pragma once

// The roots of an integer polynomial located with Arb's own isolation,
// against the boxes a certificate claims.

#include <string>
#include <vector>

#include "values.h"

namespace exact_check {

// A closed box re x im; either side may be a single point.
struct Box {
  Interval re, im;
};

// How many distinct roots of the squarefree factor p lie in the box, and
// -1 when precision up to max_prec does not decide it.
long RootsInBox(const fmpz_poly_t p, const Box& box, long max_prec);

}  // namespace exact_check
