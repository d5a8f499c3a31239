#pragma once

#include "solution.h"

namespace command {

// The solve command without a window: reports the first missing text,
// converts all five, picks the case by the leading coefficients that are
// zero and computes roots, texts, residuals and the report. A conversion
// error or a floating-point fault ends it where it happens and is recorded
// with what was computed before it; the flags are then cleared. The texts
// are read with the current decimal separator.
Solution Solve(Texts texts);
// The same in the strings' room of a Solution no longer needed (a batch
// solves line after line without allocating them again): nothing of its
// content is kept.
Solution Solve(Texts texts, Solution&& room);
// The same without the texts of the root boxes and of the report lines
// (with_texts false): the same numbers, faults and constant texts, for a
// caller that writes the numbers its own way. Formatting raises no fault,
// so leaving it out changes nothing else. With with_residuals false the
// residuals are left out too wherever they cannot fault (see cases.h): the
// roots, the faults and the flags a later fault is told by stay the same.
Solution Solve(Texts texts, Solution&& room, bool with_texts, bool with_residuals = true);
// The same in place: `solution` holds the texts to solve, and everything
// else in it is replaced as that Solve would replace it (a batch solves
// each line in the one value, copying nothing).
void SolveAgain(Solution& solution, bool with_texts, bool with_residuals);

}  // namespace command
