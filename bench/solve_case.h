/*
 * Turns an equation and a job into solver calls, with the solver set chosen at compile time. Solve
 * picks the calls by degree and passes the coefficients to the static functions of its template
 * argument, which forward them unchanged. Because both sets go through the same Solve, their call
 * order and arguments match, and the resulting Solution objects can be compared bit for bit.
 * Callers reset the floating-point state before their first Solve, since nothing here does it.
 */
#pragma once

// The solver calls one benchmark makes, written once for the library
// solvers and for their traced copy.

#include "equations.h"
#include "root.h"
#include "solvers.h"
#include "traced_solvers.h"

// What is solved: the case as the solve command solves it, or one quartic
// method alone.
enum class Job { Case, Factoring, DescartesEuler };

// Only as many entries of x are passed to a solver as the degree has roots, so a quadratic leaves
// x[2] and x[3] as constructed. The discriminant is passed to the cubic solver alone and otherwise
// stays 0.
struct Solution {
  solvers::Root x[4];
  double discriminant = 0;
  bool failed = false;
};

// Solve names these functions through its template parameter, so the names and parameter lists
// here and in TracedSolvers must stay in step.
struct LibrarySolvers {
  static void Quadratic(double a, double b, double c, solvers::Root& x1, solvers::Root& x2) {
    solvers::SolveQuadratic(a, b, c, x1, x2);
  }
  static void Cubic(double a, double b, double c, double d, double& disc, solvers::Root& x1,
                    solvers::Root& x2, solvers::Root& x3) {
    solvers::SolveCubic(a, b, c, d, disc, x1, x2, x3);
  }
  static void Biquadratic(double A, double B, double C, double D, double E, solvers::Root& x1,
                          solvers::Root& x2, solvers::Root& x3, solvers::Root& x4) {
    solvers::SolveBiquadratic(A, B, C, D, E, x1, x2, x3, x4);
  }
  static void Factoring(double A, double B, double C, double D, double E, solvers::Root& x1,
                        solvers::Root& x2, solvers::Root& x3, solvers::Root& x4, bool& failed) {
    solvers::SolveByFactoring(A, B, C, D, E, x1, x2, x3, x4, failed);
  }
  static void DescartesEuler(double A, double B, double C, double D, double E, solvers::Root& x1,
                             solvers::Root& x2, solvers::Root& x3, solvers::Root& x4,
                             bool& failed) {
    solvers::SolveDescartesEuler(A, B, C, D, E, x1, x2, x3, x4, failed);
  }
};

// Calls made through this set are recorded in the list that trace_sink points to; the floor
// benchmark replays them.
struct TracedSolvers {
  static void Quadratic(double a, double b, double c, solvers::Root& x1, solvers::Root& x2) {
    traced::solvers::SolveQuadratic(a, b, c, x1, x2);
  }
  static void Cubic(double a, double b, double c, double d, double& disc, solvers::Root& x1,
                    solvers::Root& x2, solvers::Root& x3) {
    traced::solvers::SolveCubic(a, b, c, d, disc, x1, x2, x3);
  }
  static void Biquadratic(double A, double B, double C, double D, double E, solvers::Root& x1,
                          solvers::Root& x2, solvers::Root& x3, solvers::Root& x4) {
    traced::solvers::SolveBiquadratic(A, B, C, D, E, x1, x2, x3, x4);
  }
  static void Factoring(double A, double B, double C, double D, double E, solvers::Root& x1,
                        solvers::Root& x2, solvers::Root& x3, solvers::Root& x4, bool& failed) {
    traced::solvers::SolveByFactoring(A, B, C, D, E, x1, x2, x3, x4, failed);
  }
  static void DescartesEuler(double A, double B, double C, double D, double E, solvers::Root& x1,
                             solvers::Root& x2, solvers::Root& x3, solvers::Root& x4,
                             bool& failed) {
    traced::solvers::SolveDescartesEuler(A, B, C, D, E, x1, x2, x3, x4, failed);
  }
};

// The calls of one job on one equation. For a general quartic the case is
// what the solve command does: each method, and the biquadratic solution
// in place of a method that fails.
template <class S>
void Solve(Job job, const Equation& e, Solution& s) {
  // The roots go straight into the caller's Solution, so repeated calls on one object reuse the
  // same slots.
  solvers::Root* x = s.x;
  // The job matters only for a general quartic; the other degrees make their single call and
  // return.
  switch (e.degree) {
    case Degree::Quadratic:
      S::Quadratic(e.C, e.D, e.E, x[0], x[1]);
      return;
    case Degree::Cubic:
      // Lower degrees use the trailing coefficients: a cubic starts at B, a quadratic at C.
      S::Cubic(e.B, e.C, e.D, e.E, s.discriminant, x[0], x[1], x[2]);
      return;
    case Degree::Biquadratic:
      S::Biquadratic(e.A, e.B, e.C, e.D, e.E, x[0], x[1], x[2], x[3]);
      return;
    case Degree::Quartic:
      break;
  }
  if (job != Job::DescartesEuler) {
    S::Factoring(e.A, e.B, e.C, e.D, e.E, x[0], x[1], x[2], x[3], s.failed);
    // Only the full case falls back. A job for one method keeps its failed flag with no substitute
    // solution, which is how callers learn that the method itself failed.
    if (job == Job::Case && s.failed) {
      S::Biquadratic(e.A, e.B, e.C, e.D, e.E, x[0], x[1], x[2], x[3]);
    }
  }
  // Job::Case passes both tests and so runs both methods. The second is given the same root slots
  // and the same flag as the first, so a caller can't read the two methods' results separately
  // from one Case; it needs the single-method jobs for that.
  if (job != Job::Factoring) {
    S::DescartesEuler(e.A, e.B, e.C, e.D, e.E, x[0], x[1], x[2], x[3], s.failed);
    if (job == Job::Case && s.failed) {
      S::Biquadratic(e.A, e.B, e.C, e.D, e.E, x[0], x[1], x[2], x[3]);
    }
  }
}
