// SolveEquation on each equation, as the compute button runs it: the five
// texts converted, the case chosen, the roots, headings and residual
// report written into the window.

#include <array>
#include <charconv>
#include <string>

#include <benchmark/benchmark.h>

#include "benchmarks.h"
#include "equations.h"
#include "error.h"
#include "fake_window.h"
#include "solve_equation.h"

namespace {

// A window that keeps the texts and nothing else: what is left of the
// recording window's cost is the command's own.
class BareWindow : public Window {
 public:
  std::string EditText(int edit) const override { return edits[edit]; }
  void SetEditText(int edit, const std::string& text) override { edits[edit] = text; }
  std::string LabelCaption(int label) const override { return labels[label]; }
  void SetLabelCaption(int label, const std::string& caption) override {
    labels[label] = caption;
  }
  void ShowMessage(const std::string&) override {}
  void FocusEdit(int) override {}
  void SetLabelVisible(int, bool) override {}

  std::array<std::string, 14> edits;
  std::array<std::string, 18> labels;
};

// The shortest text that reads back as the coefficient ("1e-10", "-5").
std::string Text(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <class W>
void Fill(W& window, const Equation& e) {
  const double k[5] = {e.A, e.B, e.C, e.D, e.E};
  for (int i = 0; i < 5; ++i) window.edits[i + 1] = Text(k[i]);
}

template <class W>
bool SolveOnce(benchmark::State& state, W& window) {
  try {
    SolveEquation(window);
  } catch (const Error& error) {
    state.SkipWithError(error.what());
    return false;
  }
  if (window.edits[6].empty()) {
    state.SkipWithError("no root written");
    return false;
  }
  return true;
}

void Recording(benchmark::State& state, const Equation* e) {
  FakeWindow window;
  Fill(window, *e);
  if (!SolveOnce(state, window)) return;
  for (auto _ : state) {
    window.log.clear();
    SolveEquation(window);
  }
}

void Bare(benchmark::State& state, const Equation* e) {
  BareWindow window;
  Fill(window, *e);
  if (!SolveOnce(state, window)) return;
  for (auto _ : state) SolveEquation(window);
}

}  // namespace

void RegisterCommandBenchmarks() {
  for (const Equation& e : Equations()) {
    benchmark::RegisterBenchmark((std::string("command/") + e.name).c_str(), Recording, &e)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark((std::string("command_bare/") + e.name).c_str(), Bare, &e)
        ->Unit(benchmark::kNanosecond);
  }
}
