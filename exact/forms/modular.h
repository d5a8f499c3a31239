#pragma once

// Cheap proofs by reduction modulo small primes, so that an equation
// without short forms (most) is told so without factoring over Z.

#include <flint/fmpz_poly.h>

namespace exact {
namespace forms {

// True when f (degree >= 2) is irreducible modulo some small prime that
// keeps its degree: then it is irreducible over the rationals. False says
// nothing.
bool ShownIrreducible(const fmpz_poly_t f);

// True when g (degree 1 to 4) has no root modulo some small prime that
// keeps its degree: then it has no rational root. False says nothing.
bool ShownNoRationalRoot(const fmpz_poly_t g);

// The monic integer resolvent of the quartic f = a x⁴ + b x³ + c x² + d x + e,
// t³ - c t² + (bd - 4ae) t - (b²e - 4ace + ad²), whose roots are
// a(x_i x_j + x_k x_l) for the three pairings of f's roots.
void IntegerResolvent(const fmpz_poly_t f, fmpz_poly_t out);

}  // namespace forms
}  // namespace exact
