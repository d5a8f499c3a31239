#pragma once

// The certified disks of a Source made narrower: the equation's squarefree
// part solved again in ball arithmetic from the disks' midpoints, each new
// disk matched to the one old disk it meets.

#include "source.h"

namespace exact {
namespace forms {

// One refinement at working precision `prec`: true when every root got a
// new validated disk (source.roots[i].disk is then replaced), false when
// the precision did not isolate every root (the disks stay).
bool RefineOnce(Source& source, const fmpz_poly_t squarefree, slong prec);

// The squarefree part of the source's equation.
void SquarefreePart(const Source& source, ZPoly& out);

// Whether part (imag or real) of root i is exactly the rational t, decided
// exactly: a point t + i*y (or y + i*t), y real, that is a root of the
// equation and lies in the root's disk.
bool PartIsExactly(const Source& source, const fmpz_poly_t squarefree, std::size_t i, bool imag,
                   const fmpq_t t);

}  // namespace forms
}  // namespace exact
