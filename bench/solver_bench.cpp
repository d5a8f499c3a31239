// Our solvers on each equation, and the floor under each: the same
// extended-precision library calls with the same arguments, nothing else.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmarks.h"
#include "fp.h"
#include "solve_case.h"
#include "trace.h"

namespace {

bool SameBits(const Solution& a, const Solution& b) {
  return std::memcmp(a.x, b.x, sizeof a.x) == 0 &&
         std::memcmp(&a.discriminant, &b.discriminant, sizeof a.discriminant) == 0 &&
         a.failed == b.failed;
}

// The library calls of one job, from the traced copy of the solvers, or an
// empty list with the reason in `problem` when the copy does not give the
// very bits of the real solvers (then the trace cannot be trusted).
std::vector<TracedCall> TraceOf(Job job, const Equation& e, std::string& problem) {
  std::vector<TracedCall> calls;
  Solution real, copy;
  try {
    solvers::ResetFloatState();
    Solve<LibrarySolvers>(job, e, real);
    trace_sink = &calls;
    Solve<TracedSolvers>(job, e, copy);
    trace_sink = nullptr;
  } catch (const solvers::FloatError& error) {
    trace_sink = nullptr;
    problem = error.what();
    return {};
  }
  if (!SameBits(real, copy)) {
    problem = "traced solvers differ from the library: trace not trusted";
    return {};
  }
  return calls;
}

// "sqrtl x4, atanl, cosl x3" in the order of first use.
std::string Summary(const std::vector<TracedCall>& calls) {
  std::vector<std::pair<LibraryCall, int>> counts;
  for (const TracedCall& c : calls) {
    bool found = false;
    for (auto& entry : counts) {
      if (entry.first == c.call) {
        ++entry.second;
        found = true;
      }
    }
    if (!found) counts.push_back({c.call, 1});
  }
  std::string text;
  for (const auto& entry : counts) {
    if (!text.empty()) text += ", ";
    text += LibraryCallName(entry.first);
    if (entry.second > 1) text += " x" + std::to_string(entry.second);
  }
  return text;
}

void Ours(benchmark::State& state, Job job, const Equation* e) {
  Solution s;
  try {
    solvers::ResetFloatState();
    Solve<LibrarySolvers>(job, *e, s);
  } catch (const solvers::FloatError& error) {
    state.SkipWithError(error.what());
    return;
  }
  for (auto _ : state) {
    Solve<LibrarySolvers>(job, *e, s);
    benchmark::DoNotOptimize(s);
  }
  if (job != Job::Case && s.failed) state.SetLabel("Failed");
}

void Floor(benchmark::State& state, Job job, const Equation* e) {
  std::string problem;
  const std::vector<TracedCall> calls = TraceOf(job, *e, problem);
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) {
    for (const TracedCall& c : calls) {
      long double y = 0;
      switch (c.call) {
        case LibraryCall::Sqrt: y = sqrtl(c.argument); break;
        case LibraryCall::Atan: y = atanl(c.argument); break;
        case LibraryCall::Cos: y = cosl(c.argument); break;
        case LibraryCall::Sin: y = sinl(c.argument); break;
        case LibraryCall::Log: y = logl(c.argument); break;
        case LibraryCall::Exp: y = expl(c.argument); break;
      }
      benchmark::DoNotOptimize(y);
    }
  }
  // The replay leaves the flags as the solver did (inexact only).
  solvers::ResetFloatState();
  state.SetLabel(Summary(calls));
}

void Register(const std::string& suffix, Job job, const Equation& e) {
  benchmark::RegisterBenchmark(("ours/" + suffix).c_str(), Ours, job, &e)
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark(("floor/" + suffix).c_str(), Floor, job, &e)
      ->Unit(benchmark::kNanosecond);
}

}  // namespace

void RegisterSolverBenchmarks() {
  for (const Equation& e : Equations()) {
    Register(e.name, Job::Case, e);
    if (e.degree == Degree::Quartic) {
      Register(std::string("factoring/") + e.name, Job::Factoring, e);
      Register(std::string("descartes_euler/") + e.name, Job::DescartesEuler, e);
    }
  }
}
