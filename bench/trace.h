#pragma once

// The extended-precision library calls a solver makes, recorded with their
// arguments by the traced copy of the solvers (traced_solvers.cpp). The
// floor benchmarks replay them and nothing else.

#include <vector>

enum class LibraryCall { Sqrt, Atan, Cos, Sin, Log, Exp };

struct TracedCall {
  LibraryCall call;
  long double argument;
};

// Where the traced solvers record; nullptr records nothing.
extern std::vector<TracedCall>* trace_sink;

const char* LibraryCallName(LibraryCall call);
