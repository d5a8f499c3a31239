#pragma once

// The nearest-root error of a point for a result of the fast path, in
// floating point with complete bounds (fast_nearest_point.cpp).

#include <memory>
#include <vector>

#include "exact_roots.h"
#include "fast_dd.h"
#include "fast_path.h"

namespace exact {
namespace detail {
struct State;

// NearestRoot by the balls alone (result.cpp): the answer FastNearest
// must match wherever it decides.
Nearest BallNearest(const Result& result, double re, double im);

namespace fast {

// One root's Newton step from a point z0 = re + i im next to the centre of
// its disk: the root lies within rho of z0 + delta; square is |z0|^2, and |root|^2 lies within a
// relative 3 square_rel of it. A root at zero is exact. Not valid where
// the step could not be bounded (the ball route answers).
struct RootStep {
  bool valid = false, zero = false;
  DD re, im;
  double delta_re = 0, delta_im = 0, rho = 0;
  DD square;
  double square_rel = 0;
};
struct RootSteps {
  std::vector<RootStep> roots;  // in display order, as the disks
};

// Integers of 128 bits, for the points of a binary grid.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// p(z0) for the exact coefficients and z0 = (x + i y) 2^e, |x|, |y| <=
// 2^105 + 1, computed exactly and each part rounded to a double within
// 2^-52 of itself (fast_nearest_value.cpp). False when a coefficient's
// power of ten is above 22 or a part would overflow or fall below 2^-900.
bool ValueOnGrid(const Coefficients::Exact exact[5], Int128 x, Int128 y, int e, double& re,
                 double& im);
// The two ways ValueOnGrid takes: limbs of fixed number for a grid at or
// below the units and a value within 640 bits (false otherwise, or where
// the general code is false; fast_nearest_fixed.cpp), and the general code
// in limbs of varying length (fast_nearest_value.cpp). Where both answer,
// the doubles are the same.
bool ValueOnGridFixed(const Coefficients::Exact exact[5], Int128 x, Int128 y, int e, double& re,
                      double& im);
bool ValueOnGridLimbs(const Coefficients::Exact exact[5], Int128 x, Int128 y, int e, double& re,
                      double& im);

struct Origin;
// The steps of the origin's roots (fast_nearest_step.cpp).
std::shared_ptr<const RootSteps> MakeSteps(const Origin& origin);

// For a result of the fast path: true, and out the root nearest re + i im
// and the error correctly rounded, when floating point decides them
// surely; false leaves the question to the balls.
bool FastNearest(const State* state, double re, double im, Nearest& out);

}  // namespace fast
}  // namespace detail
}  // namespace exact
