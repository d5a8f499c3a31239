#pragma once

// Lines of a batch file that hold no equation.

#include <string_view>

namespace cli {

// "empty line" for a line of nothing but spaces (and the '\r' of a CRLF
// file), "comment line" for one whose first other byte is '#', else
// nullptr. A line with a tab is never empty: "\t\t\t\t" is five empty boxes.
const char* BlankLineKind(std::string_view line);

}  // namespace cli
