#include "cases.h"
#include "fp.h"

// D*x + E = 0, D not zero.
void LinearCase(Window& window, const Coefficients& k) {
  // The quotient is formed in extended precision and rounded once when
  // stored; a root beyond the double range overflows here, before any write.
  const Root x{Store(-static_cast<long double>(k.E) / k.D), 0.0};
  WriteRoots(window, 0, Method::kLinear, &x, 1);
  window.SetLabelCaption(kBlocks[0].heading, "Решение линейного уравнения:");
  window.SetLabelCaption(kBlocks[0].first_label, " x = ");
  EmptyLabels(window, kBlocks[0].first_label + 1, kBlocks[1].first_label + 3);
}
