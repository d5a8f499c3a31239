#pragma once

// The cases of the solve command, one per degree, and what they share. Each
// case writes its roots, its headings and (from degree two up) its residual
// report into the window, in a fixed order; a floating-point fault ends it
// where it happens and leaves the earlier writes in place.

#include <string>
#include <vector>

#include "result_layout.h"
#include "root.h"
#include "window.h"

struct Coefficients {
  double A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0;
};

void ConstantCase(Window& window, const Coefficients& k);
void LinearCase(Window& window, const Coefficients& k);
void QuadraticCase(Window& window, const Coefficients& k);
void CubicCase(Window& window, const Coefficients& k);
void BiquadraticCase(Window& window, const Coefficients& k);
void QuarticCase(Window& window, const Coefficients& k);

// Writes the texts of the first `count` root boxes of a block, in order, and
// then tells the window the roots behind them.
void WriteRoots(Window& window, int block, Method method, const Root* roots, int count);

// Captions the first `count` root labels of a block "x1 = ", "x2 = ", ...
void SetRootLabels(Window& window, int block, int count);

// Empties the labels first to last, in this order.
void EmptyLabels(Window& window, int first, int last);

// Appends a report line break and text to the report as the label holds it.
void AppendToReport(Window& window, const std::string& text);

// Sets the report to a title and, each on a line of its own, the residuals.
void SetReport(Window& window, const char* title, const Root* residuals, int count);
