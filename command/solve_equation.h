#pragma once

#include "window.h"

// The solve command: reads the five coefficient texts from Edit1 to Edit5,
// reports the first missing one, converts all five, picks the case by the
// leading coefficients that are zero and writes roots, headings and the
// residual report into the window. An Error (conversion or floating point)
// ends it where it happens; what was written before stays.
void SolveEquation(Window& window);
