#pragma once

// The roots of one irreducible integer factor in radicals: every set of
// forms a factor's shape allows (none for a quartic without one), each set
// with one form per root, in no particular order; the check decides which
// root each form is.

#include <vector>

#include "expr.h"

namespace exact {
namespace forms {

using RootSet = std::vector<Lin>;

std::vector<RootSet> Candidates(const fmpz_poly_t f);

// The parts of the candidates, one file each.
RootSet LinearRoots(const fmpz_poly_t f);
RootSet QuadraticRoots(const fmpz_poly_t f);
std::vector<RootSet> CubicRoots(const fmpz_poly_t f);
// The same with the first root alone when count < 3 (Cardano's real root,
// or the cos form with k = 0, the largest of three): what Ferrari's
// radicals need of their resolvent.
std::vector<RootSet> CubicRoots(const fmpz_poly_t f, int count);
// The same from the depressed monic form y³ + p y + q, x = y + shift.
std::vector<RootSet> DepressedCubicRoots(const Q& shift, const Q& p, const Q& q, int count);
std::vector<RootSet> QuarticRoots(const fmpz_poly_t f);

// The monic depressed form of f (degree n): f(x) = lead * g(y), x = y + shift,
// g's coefficients of y^(n-1) zero; g[k] the coefficient of y^k.
void Depress(const fmpz_poly_t f, Q& shift, std::vector<Q>& g);

}  // namespace forms
}  // namespace exact
