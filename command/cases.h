#pragma once

// The cases of the solve command, one per degree, and what they share. Each
// case fills the result blocks of a Solution in the order the window is
// written: a block's roots and their texts, then its residuals and their
// report lines. A floating-point fault ends it where it happens (the
// caller records it) and leaves what was computed before in place.

#include "solution.h"

namespace command {

struct Coefficients {
  double A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0;
};

void ConstantCase(Solution& s, const Coefficients& k);
void LinearCase(Solution& s, const Coefficients& k);
void QuadraticCase(Solution& s, const Coefficients& k);
void CubicCase(Solution& s, const Coefficients& k);
void BiquadraticCase(Solution& s, const Coefficients& k);
void QuarticCase(Solution& s, const Coefficients& k);

// Adds the next block with its roots and the texts of their boxes.
Block& AddBlock(Solution& s, Method method, const char* heading, const solvers::Root* roots,
                int count);

// True when the caller shows no residuals (Solution::with_residuals false)
// and none of the block's roots x can make one fault: with every
// coefficient below 2^100 and every part of a root below 2^200, each term
// of a residual stays below 2^(100 + 4 * 200 + 4) in extended precision, so
// no step overflows or turns invalid and neither stored part leaves the
// double range. Such residuals would change nothing the caller sees, not
// even the flags a later fault is told by: they are not computed.
bool ResidualsLeftOut(const Solution& s, const Coefficients& k, const solvers::Root* x,
                      int count);

// Gives a block its residuals and, under `title`, their report lines.
void SetResiduals(Block& block, const char* title, const solvers::Root* residuals);

}  // namespace command
