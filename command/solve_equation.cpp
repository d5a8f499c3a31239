#include "solve_equation.h"

#include <string>

#include "cases.h"
#include "depressed.h"
#include "fp.h"
#include "number_text.h"

namespace {

// Messages for a missing A to E. The С in the third is Cyrillic.
const char* const kMissingMessages[5] = {"Введите коэффициент A", "Введите коэффициент B",
                                         "Введите коэффициент С", "Введите коэффициент D",
                                         "Введите коэффициент E"};

// An empty box or a lone minus. A lone separator, or "-" and the separator,
// is a number (zero).
bool IsMissing(const std::string& text) { return text.empty() || text == "-"; }

// Converts the text of one coefficient box and stores it as a double: a
// text that is no number, or a value beyond the double range, ends the
// command here, before any later box is converted. `text` is a string to
// read it into.
double ReadCoefficient(const Window& window, int edit, std::string& text) {
  window.ReadEditText(edit, text);
  return Store(ParseReal(text));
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
  return DepressedQ(k.A, k.B, k.C, k.D) == 0 ? EquationCase::kBiquadratic
                                             : EquationCase::kQuartic;
}

}  // namespace

void SolveEquation(Window& window) {
  // The flags may still hold what the toolkit's own arithmetic left there;
  // only faults of this command may end it.
  ResetFloatState();

  std::string text;
  for (int edit = 1; edit <= 5; ++edit) {
    window.ReadEditText(edit, text);
    if (IsMissing(text)) {
      window.ShowMessage(kMissingMessages[edit - 1]);
      window.FocusEdit(edit);
      return;
    }
  }

  Coefficients k;
  k.A = ReadCoefficient(window, 1, text);
  k.B = ReadCoefficient(window, 2, text);
  k.C = ReadCoefficient(window, 3, text);
  k.D = ReadCoefficient(window, 4, text);
  k.E = ReadCoefficient(window, 5, text);

  const EquationCase kind = Case(k);
  window.CaseChosen(kind);
  switch (kind) {
    case EquationCase::kConstant: ConstantCase(window, k); break;
    case EquationCase::kLinear: LinearCase(window, k); break;
    case EquationCase::kQuadratic: QuadraticCase(window, k); break;
    case EquationCase::kCubic: CubicCase(window, k); break;
    case EquationCase::kBiquadratic: BiquadraticCase(window, k); break;
    case EquationCase::kQuartic: QuarticCase(window, k); break;
  }
}
