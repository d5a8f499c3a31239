#pragma once

// The roots of an integer polynomial placed against the boxes a
// certificate claims: on a box with a side that is a point, exactly (the
// polynomial restricted to that line, its real roots counted by Sturm's
// theorem); in a wide box, by Arb's validated disks.

#include <string>
#include <vector>

#include "values.h"

namespace exact_check {

// A closed box re x im; either side may be a single point.
struct Box {
  Interval re, im;
};

// How many distinct roots of the squarefree factor p lie in a box with at
// least one side a single point, decided exactly.
long RootsOnSegment(const fmpz_poly_t p, const Box& box);

// What a box with both sides wide holds: how many distinct roots, and the
// index of the factor of the one it holds; roots -1 when precision up to
// max_prec does not decide (or the box is not wide).
struct Holding {
  long roots = -1;
  long factor = -1;
};

// For every wide box, Arb's validated disks of the roots of the squarefree
// part (the product of the factors) against it. One box per root is
// expected: else every entry is undecided.
std::vector<Holding> RootsInWideBoxes(const fmpz_poly_factor_t factors,
                                      const std::vector<Box>& boxes, long max_prec);

}  // namespace exact_check
