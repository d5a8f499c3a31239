// quartic_bench: our solvers against their floors and their peers, and the
// whole solve command against its solver calls, in one run.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmarks.h"
#include "equations.h"
#include "fp.h"
#include "ratio_report.h"
#include "solve_case.h"

namespace {

// True when both quartic methods solve the equation themselves.
bool BothMethodsSucceed(const Equation& e) {
  Solution factoring, descartes_euler;
  solvers::ResetFloatState();
  Solve<LibrarySolvers>(Job::Factoring, e, factoring);
  Solve<LibrarySolvers>(Job::DescartesEuler, e, descartes_euler);
  return !factoring.failed && !descartes_euler.failed;
}

std::vector<Comparison> Comparisons() {
  // Targets: a solver within 1.5x of its library calls; both quartic
  // methods together within half of GSL's companion-matrix solve; the
  // whole command, texts and report included, within 4x of its two solver
  // calls, on the plain text window the console front end uses.
  std::vector<Comparison> list;
  for (const Equation& e : Equations()) {
    const std::string name = e.name;
    const bool quartic = e.degree == Degree::Quartic;
    const bool both = quartic && BothMethodsSucceed(e);
    if (quartic) {
      list.push_back({"ours/factoring/" + name, "floor/factoring/" + name, 1.5});
      list.push_back({"ours/descartes_euler/" + name, "floor/descartes_euler/" + name, 1.5});
    }
    list.push_back({"ours/" + name, "floor/" + name, quartic ? 0.0 : 1.5});
    list.push_back({"ours/" + name, "gsl/" + name, both ? 0.5 : 0.0});
    list.push_back({"ours/" + name, "boost/" + name, 0});
    list.push_back({"command/" + name, "ours/" + name, both ? 4.0 : 0.0});
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterSolverBenchmarks();
  RegisterPeerBenchmarks();
  RegisterCommandBenchmarks();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(Comparisons());
  benchmark::Shutdown();
  return 0;
}
