#pragma once

#include "source.h"

namespace exact {
namespace forms {

// True when the disks prove that the equation, a squarefree quartic with
// leading coefficient a, is irreducible and its resolvent has no rational
// root, so that no short form exists: a rational root would make a·x_i an
// integer, and a quadratic factor a root a(x_i x_j + x_k x_l) of the monic
// integer resolvent t³ - c t² + (bd - 4ae) t - (b²e - 4ace + ad²) rational,
// so an integer; each is shown not to be, in ball arithmetic, for every
// root and pairing. False says nothing.
bool NoShortForm(const Source& source);

}  // namespace forms
}  // namespace exact
