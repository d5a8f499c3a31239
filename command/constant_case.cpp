#include "cases.h"

// E = 0 with no x left: every number or none. The answer takes the first
// root box; every heading and root label is emptied.
void ConstantCase(Window& window, const Coefficients& k) {
  window.SetEditText(kBlocks[0].first_edit, k.E == 0 ? "Любое число является решением уравнения"
                                                     : "Данное уравнение не имеет решений");
  EmptyLabels(window, kBlocks[0].heading, kBlocks[1].first_label + 3);
}
