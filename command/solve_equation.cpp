/*
 * Connects the window to the solver; boxes count from 1, so Edit1 fills texts[0].
 */
#include "solve_equation.h"

#include "show.h"
#include "solve_texts.h"

namespace command {

void SolveEquation(Window& window) {
  command::Texts texts;
  for (int edit = 1; edit <= 5; ++edit) texts[edit - 1] = window.EditText(edit);
  command::Show(command::Solve(texts), window);
}

}  // namespace command
