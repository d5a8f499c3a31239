#pragma once

// The nearest-root error of a point for a result of the fast path, in
// floating point with complete bounds (fast_nearest_point.cpp).

#include <memory>
#include <vector>

#include "exact_roots.h"
#include "fast_dd.h"

namespace exact {
namespace detail {
struct State;

// NearestRoot by the balls alone (result.cpp): the answer FastNearest
// must match wherever it decides.
Nearest BallNearest(const Result& result, double re, double im);

namespace fast {

// One root's Newton step from the centre z0 of its disk: the root lies
// within rho of z0 + delta; square is |z0|^2, and |root|^2 lies within a
// relative 3 square_rel of it. A root at zero is exact. Not valid where
// the step could not be bounded (the ball route answers).
struct RootStep {
  bool valid = false, zero = false;
  double delta_re = 0, delta_im = 0, rho = 0;
  DD square;
  double square_rel = 0;
};
struct RootSteps {
  std::vector<RootStep> roots;  // in display order, as the disks
};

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
