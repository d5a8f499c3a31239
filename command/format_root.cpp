#include "format_root.h"

#include "number_text.h"

std::string FormatRoot(const Root& x) {
  if (x.Im == 0) return FormatReal(x.Re);
  return FormatReal(x.Re) + " +i*  " + FormatReal(x.Im);
}
