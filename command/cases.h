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

// Gives a block its residuals and, under `title`, their report lines.
void SetResiduals(Block& block, const char* title, const solvers::Root* residuals);

}  // namespace command
