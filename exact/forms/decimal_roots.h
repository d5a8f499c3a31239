#pragma once

#include <vector>

#include "exact_roots.h"
#include "values.h"

namespace exact {
namespace forms {

// The roots of a certified result exactly, in its order, when every one
// is real and its own 17-digit rounding (the integer roots and short
// decimals typed equations mostly have): each rounding is shown an exact
// root of the equation, so the n distinct roundings are its n distinct
// roots; and root j, which rounds to the j-th of them, is no other one of
// them (each other is its own, different, rounding). No disk is needed.
// False says nothing.
bool DecimalRoots(const Result& result, const fmpz_poly_t equation, std::vector<Q>& out);

}  // namespace forms
}  // namespace exact
