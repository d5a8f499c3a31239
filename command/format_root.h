#pragma once

#include <string>

#include "root.h"

namespace command {

// What stands between the real and the imaginary part of a complex root in
// a result box.
inline constexpr char kImaginaryJoin[] = " +i*  ";

// The text of a root in a result box: the real part alone for a real root,
// otherwise the real part, " +i*  " and the imaginary part with its own sign
// ("-1 +i*  -2"). A negative zero imaginary part counts as real.
std::string FormatRoot(const solvers::Root& x);
// The same text, appended to text.
void AppendRoot(std::string& text, const solvers::Root& x);

}  // namespace command
