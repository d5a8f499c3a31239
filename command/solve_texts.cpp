#include "solve_texts.h"

#include <cfenv>
#include <utility>

#include "cases.h"
#include "depressed.h"
#include "fp.h"
#include "number_text.h"

namespace command {

namespace {

// An empty box or a lone minus. A lone separator, or "-" and the separator,
// is a number (zero).
bool IsMissing(const std::string& text) {
  return text.empty() || (text.size() == 1 && text[0] == '-');
}

// The true degree from the leading coefficients that are zero (a negative
// zero counts as zero). A quartic whose depressed form has no linear term q
// is biquadratic; q is compared with 0 in extended precision, unrounded, so
// a q that is tiny but not zero still takes both methods. From double
// coefficients it can neither overflow nor divide by zero.
EquationCase Case(const Coefficients& k) {
  if (k.A == 0 && k.B == 0 && k.C == 0 && k.D == 0) return EquationCase::kConstant;
  if (k.A == 0 && k.B == 0 && k.C == 0) return EquationCase::kLinear;
  if (k.A == 0 && k.B == 0) return EquationCase::kQuadratic;
  if (k.A == 0) return EquationCase::kCubic;
  return solvers::DepressedQ(k.A, k.B, k.C, k.D) == 0 ? EquationCase::kBiquadratic
                                             : EquationCase::kQuartic;
}

// Converts and stores the five coefficients in order (a text that is no
// number, or a value beyond the double range, ends the run before any later
// one is converted), then runs the case. The flags were cleared when the
// run started and are read only by a store that faults: what a conversion
// leaves there (inexact, underflow) cannot change which fault that is.
void Run(Solution& s) {
  Coefficients k;
  k.A = solvers::Store(ParseRealUnheld(s.texts[0]));
  k.B = solvers::Store(ParseRealUnheld(s.texts[1]));
  k.C = solvers::Store(ParseRealUnheld(s.texts[2]));
  k.D = solvers::Store(ParseRealUnheld(s.texts[3]));
  k.E = solvers::Store(ParseRealUnheld(s.texts[4]));

  const EquationCase kind = Case(k);
  s.kind = kind;
  switch (kind) {
    case EquationCase::kConstant: ConstantCase(s, k); break;
    case EquationCase::kLinear: LinearCase(s, k); break;
    case EquationCase::kQuadratic: QuadraticCase(s, k); break;
    case EquationCase::kCubic: CubicCase(s, k); break;
    case EquationCase::kBiquadratic: BiquadraticCase(s, k); break;
    case EquationCase::kQuartic: QuarticCase(s, k); break;
  }
}

// The sticky flags of both units cleared, as ResetFloatState clears them,
// without feclearexcept's store and reload of the whole x87 environment
// (some hundreds of cycles, once a line in a batch): fnclex clears the x87
// exception flags (and the stack-fault and summary bits, which only go with
// them), and the SSE status is rewritten only when one of its flags is set.
void ClearFloatFlags() {
  __asm__ volatile("fnclex" ::: "memory");
  unsigned int mxcsr;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
  if (mxcsr & FE_ALL_EXCEPT) {
    mxcsr &= ~static_cast<unsigned int>(FE_ALL_EXCEPT);
    __asm__ volatile("ldmxcsr %0" ::"m"(mxcsr) : "memory");
  }
}

}  // namespace

Solution Solve(Texts texts) { return Solve(std::move(texts), Solution()); }

Solution Solve(Texts texts, Solution&& room) { return Solve(std::move(texts), std::move(room), true); }

Solution Solve(Texts texts, Solution&& room, bool with_texts, bool with_residuals) {
  Solution s = std::move(room);
  s.texts = std::move(texts);
  SolveAgain(s, with_texts, with_residuals);
  return s;
}

void SolveAgain(Solution& s, bool with_texts, bool with_residuals) {
  // The flags may still hold what the toolkit's own arithmetic left there;
  // only faults of this command may end it.
  ClearFloatFlags();
  // A fresh value but for the texts: every field as a new Solution has it,
  // the strings emptied in their buffers.
  s.separator = DecimalSeparator();
  s.missing = 0;
  s.kind.reset();
  s.answer.clear();
  s.block_count = 0;
  for (Block& block : s.blocks) {
    block.method = Method::kLinear;
    block.heading = "";
    block.count = 0;
    block.roots = {};
    for (std::string& text : block.texts) text.clear();
    block.has_residuals = false;
    block.residuals = {};
    block.report_title = "";
    block.report_lines.clear();
    block.with_texts = true;
  }
  s.fault.reset();
  s.with_texts = with_texts;
  s.with_residuals = with_residuals;
  for (int i = 0; i < 5; ++i) {
    if (IsMissing(s.texts[i])) {
      s.missing = i + 1;
      return;
    }
  }
  try {
    Run(s);
  } catch (const ConvertError& error) {
    s.fault = Fault{Fault::Kind::kConversion, error.Text()};
    solvers::ResetFloatState();
  } catch (const solvers::FloatError& error) {
    s.fault = Fault{Fault::Kind::kFloat, std::string(), error.What()};
    solvers::ResetFloatState();
  }
}

}  // namespace command
