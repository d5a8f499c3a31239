#include "cases.h"
#include "fp.h"
#include "number_text.h"
#include "root.h"

// D*x + E = 0, D not zero.
void LinearCase(Window& window, const Coefficients& k) {
  // The quotient is formed in extended precision and rounded once when
  // stored; a root beyond the double range overflows here, before any write.
  const double x = Store(-static_cast<long double>(k.E) / k.D);
  window.SetEditText(6, FormatReal(x));
  const Root root{x, 0.0};
  window.RootsShown(1, &root, 1);
  window.SetLabelCaption(7, "Решение линейного уравнения:");
  window.SetLabelCaption(8, " x = ");
  EmptyLabels(window, 9, 16);
}
