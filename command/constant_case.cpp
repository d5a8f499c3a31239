#include "cases.h"

// E = 0 with no x left: every number or none.
void ConstantCase(Window& window, const Coefficients& k) {
  window.SetEditText(6, k.E == 0 ? "Любое число является решением уравнения"
                                 : "Данное уравнение не имеет решений");
  EmptyLabels(window, 7, 16);
}
