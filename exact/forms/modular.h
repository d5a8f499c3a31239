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

// True when the cubic g has no root modulo some small prime that keeps its
// degree: then it has no rational root. False says nothing.
bool ShownNoRationalRoot(const fmpz_poly_t g);

}  // namespace forms
}  // namespace exact
