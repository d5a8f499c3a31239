#pragma once

// The cases of the solve command, one per degree, and what they share. Each
// case writes its roots, its headings and (from degree two up) its residual
// report into the window, in a fixed order; a floating-point fault ends it
// where it happens and leaves the earlier writes in place.

#include <string>

#include "window.h"

struct Coefficients {
  double A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0;
};

void ConstantCase(Window& window, const Coefficients& k);
void LinearCase(Window& window, const Coefficients& k);
void QuadraticCase(Window& window, const Coefficients& k);
void CubicCase(Window& window, const Coefficients& k);
void QuarticCase(Window& window, const Coefficients& k);

// Sets the labels first to last to "x1 = ", "x2 = ", ...
inline void SetRootLabels(Window& window, int first, int last) {
  static const std::string kNames[4] = {"x1 = ", "x2 = ", "x3 = ", "x4 = "};
  for (int label = first; label <= last; ++label) {
    window.SetLabelCaption(label, kNames[label - first]);
  }
}

// Empties the labels first to last, in this order.
inline void EmptyLabels(Window& window, int first, int last) {
  static const std::string kEmpty;
  for (int label = first; label <= last; ++label) window.SetLabelCaption(label, kEmpty);
}
