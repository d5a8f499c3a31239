#include "format_root.h"

#include "number_text.h"

std::string FormatRoot(const Root& x) {
  std::string text;
  text.reserve(48);
  AppendRoot(text, x);
  return text;
}

void AppendRoot(std::string& text, const Root& x) {
  AppendReal(text, x.Re);
  if (x.Im != 0) {
    text += kImaginaryJoin;
    AppendReal(text, x.Im);
  }
}
