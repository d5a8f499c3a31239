#pragma once

#include <string>
#include <vector>

#include "root.h"

namespace command {

// The value of a polynomial at a root x = l + i*m, a complex number kept in
// a Root. The powers of x are expanded into real and imaginary parts and
// evaluated in extended precision with a fixed grouping (numeric factor
// first, products and sums left to right); only the final Re and Im are
// rounded, so the same root always gives the same bits. A part beyond the
// double range raises FloatError when it is stored.

// C*x^2 + D*x + E
solvers::Root Residual(const solvers::Root& x, double C, double D, double E);
// B*x^3 + C*x^2 + D*x + E
solvers::Root Residual(const solvers::Root& x, double B, double C, double D, double E);
// A*x^4 + B*x^3 + C*x^2 + D*x + E
solvers::Root Residual(const solvers::Root& x, double A, double B, double C, double D, double E);

// Lines of the residual report are separated by a carriage return alone.
inline constexpr char kReportLineBreak = '\r';

// One report line: "<Re> +i* <Im>", both parts always, even when Im is 0.
std::string FormatResidual(const solvers::Root& r);

// The report lines of several residuals, in order, joined by line breaks.
std::string FormatResidualLines(const std::vector<solvers::Root>& residuals);
// The same lines, appended to text.
void AppendResidualLines(std::string& text, const solvers::Root* residuals, int count);

}  // namespace command
