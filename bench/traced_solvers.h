#pragma once

#include "root.h"

// The five solvers of solvers.h, same source, recording their library calls
// into trace_sink (trace.h).
namespace traced::solvers {
using ::solvers::Root;

void SolveQuadratic(double a, double b, double c, Root& x1, Root& x2);
void SolveCubic(double a, double b, double c, double d, double& Discriminant, Root& x1,
                Root& x2, Root& x3);
void SolveBiquadratic(double A, double B, double C, double D, double E, Root& x1, Root& x2,
                      Root& x3, Root& x4);
void SolveByFactoring(double A, double B, double C, double D, double E, Root& x1, Root& x2,
                      Root& x3, Root& x4, bool& Failed);
void SolveDescartesEuler(double A, double B, double C, double D, double E, Root& x1, Root& x2,
                         Root& x3, Root& x4, bool& Failed);
}  // namespace traced::solvers
