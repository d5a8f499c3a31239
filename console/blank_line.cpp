/*
 * Tells lines without an equation from the rest by their first byte that is not a space.
 */
#include "blank_line.h"

namespace cli {

const char* BlankLineKind(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return "empty line";
  return line[first] == '#' ? "comment line" : nullptr;
}

}  // namespace cli
