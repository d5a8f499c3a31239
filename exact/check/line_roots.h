#pragma once

// The roots of an integer polynomial on a horizontal or vertical line of
// the complex plane, decided exactly in rational arithmetic.

#include "isolate.h"

namespace exact_check {

// The distinct real roots of the squarefree rational polynomial g within
// the closed range: those at its ends by evaluation, those between by
// Sturm's theorem.
long RealRootsIn(const fmpq_poly_t g, const Interval& range);

// The squarefree polynomial whose real roots t are the points where p
// vanishes on the line x = q + i t (vertical) or x = t + i q.
void LinePolynomial(const fmpz_poly_t p, bool vertical, const fmpq_t q, FmpqPoly& out);

}  // namespace exact_check
