// The solvers' own source compiled a second time inside namespace traced,
// where sqrtl, atanl, ... are recording wrappers: each source opens its own
// namespace solvers, which here becomes traced::solvers, and unqualified
// calls in the solver bodies find the wrappers in traced before the global
// functions. The rest of ::solvers (Root, Store, kPi, ...) is reached
// through a using-directive in traced, so it is found only after the
// wrappers, as if declared at global scope. Every header
// the sources include is included here first, at global scope, so their
// #include lines inside the namespace are no-ops and only the function
// bodies land in it; all but solvers.h, which must declare the traced
// solvers (with the real ones declared too, a call with Root arguments would
// find both: argument-dependent lookup searches ::solvers). A solver that starts to include a new
// header needs it added here too (the build then fails loudly, it does not mis-trace).

#include <cfenv>
#include <cmath>
#include <vector>

#include "cube_root.h"
#include "depressed.h"
#include "fp.h"
#include "root.h"
#include "trace.h"

std::vector<TracedCall>* trace_sink = nullptr;

const char* LibraryCallName(LibraryCall call) {
  switch (call) {
    case LibraryCall::Sqrt: return "sqrtl";
    case LibraryCall::Atan: return "atanl";
    case LibraryCall::Cos: return "cosl";
    case LibraryCall::Sin: return "sinl";
    case LibraryCall::Log: return "logl";
    case LibraryCall::Exp: return "expl";
  }
  return "?";
}

namespace traced {
namespace {

long double Record(LibraryCall call, long double x) {
  if (trace_sink != nullptr) trace_sink->push_back({call, x});
  return x;
}

long double sqrtl(long double x) { return ::sqrtl(Record(LibraryCall::Sqrt, x)); }
long double atanl(long double x) { return ::atanl(Record(LibraryCall::Atan, x)); }
long double cosl(long double x) { return ::cosl(Record(LibraryCall::Cos, x)); }
long double sinl(long double x) { return ::sinl(Record(LibraryCall::Sin, x)); }
long double logl(long double x) { return ::logl(Record(LibraryCall::Log, x)); }
long double expl(long double x) { return ::expl(Record(LibraryCall::Exp, x)); }

// cube_root.h is inline and already included, so its body would call the
// global logl and expl: the same body again, here. The bit-for-bit check
// against the real solvers (TraceOf, solver_bench.cpp) catches a drift.
long double SignedCubeRoot(long double y) {
  if (y > 0) return expl(logl(fabsl(y)) / 3);
  if (y < 0) return -expl(logl(fabsl(y)) / 3);
  return 0.0L;
}

}  // namespace

using namespace ::solvers;

#include "quadratic.cpp"
#include "cubic.cpp"
#include "biquadratic.cpp"
#include "factoring.cpp"
#include "descartes_euler.cpp"

}  // namespace traced
