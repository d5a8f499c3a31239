// SolveEquation on each equation, as the compute button runs it: the five
// texts converted, the case chosen, the roots, headings and residual
// report written into the window.

#include <array>
#include <charconv>
#include <string>

#include <benchmark/benchmark.h>

#include "benchmarks.h"
#include "equations.h"
#include "errors.h"
#include "solve_equation.h"
#include "text_window.h"

namespace {

// The shortest text that reads back as the coefficient ("1e-10", "-5").
std::string Text(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void Fill(command::TextWindow& window, const Equation& e) {
  const double k[5] = {e.A, e.B, e.C, e.D, e.E};
  for (int i = 0; i < 5; ++i) window.edits[i + 1] = Text(k[i]);
}

bool SolveOnce(benchmark::State& state, command::TextWindow& window) {
  try {
    command::SolveEquation(window);
  } catch (const std::exception& error) {
    state.SkipWithError(command::ErrorMessage(error).c_str());
    return false;
  }
  if (window.edits[6].empty()) {
    state.SkipWithError("no root written");
    return false;
  }
  return true;
}

void Plain(benchmark::State& state, const Equation* e) {
  command::TextWindow window;
  Fill(window, *e);
  if (!SolveOnce(state, window)) return;
  for (auto _ : state) command::SolveEquation(window);
}

}  // namespace

void RegisterCommandBenchmarks() {
  for (const Equation& e : Equations()) {
    benchmark::RegisterBenchmark((std::string("command/") + e.name).c_str(), Plain, &e)
        ->Unit(benchmark::kNanosecond);
  }
}
