#pragma once

#include "source.h"

namespace exact {
namespace forms {

// True when the disks prove that the equation, a squarefree quartic with
// leading coefficient a, is irreducible and its resolvent has no rational
// root, so that no short form exists: a·x_i, a(x_i + x_j) or a·x_i·x_j of
// a rational factor would be integers, and so would a(x_i x_j + x_k x_l),
// a root of the monic integer resolvent t³ - c t² + (bd - 4ae) t -
// (b²e - 4ace + ad²), when the resolvent has a rational root. Each is
// shown not to be (through X_i = a·x_i, in ball arithmetic) for every
// choice of roots. False says nothing.
bool NoShortForm(const Source& source);

}  // namespace forms
}  // namespace exact
