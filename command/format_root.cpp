/*
 * Builds a root's text by appending, so FormatRoot only supplies an empty string.
 */
#include "format_root.h"

#include "number_text.h"

namespace command {

std::string FormatRoot(const solvers::Root& x) {
  std::string text;
  text.reserve(48);
  AppendRoot(text, x);
  return text;
}

void AppendRoot(std::string& text, const solvers::Root& x) {
  AppendReal(text, x.Re);
  // A NaN differs from 0, so it is written too.
  if (x.Im != 0) {
    text += kImaginaryJoin;
    AppendReal(text, x.Im);
  }
}

}  // namespace command
