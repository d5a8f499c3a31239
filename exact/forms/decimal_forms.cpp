#include "decimal_forms.h"

#include <charconv>

#include "evaluate.h"

namespace exact {
namespace forms {
namespace {

// The precision the value is read at: an integer's or a short decimal's
// text gives an exact point or a ball 2^-128 of it wide, far narrower than
// the gaps between such roots.
constexpr slong kPrec = 128;

// The value is exactly the integer x (as an integer's text gives): it
// holds x and no other point.
bool IsPoint(const acb_t value, const Q& x) {
  if (!fmpz_is_one(fmpq_denref(x.v)) || !acb_is_exact(value) || !arb_is_zero(acb_imagref(value))) return false;
  Arf point;
  arf_set_fmpz(point.v, fmpq_numref(x.v));
  return arf_equal(arb_midref(acb_realref(value)), point.v) != 0;
}

}  // namespace

void WriteInteger(slong v, Form& form) {
  form.closed = true;
  form.terminating = true;
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, v).ptr;
  // Below 10^15 the texts fit std::string's own buffer: no allocation, and
  // a root's few digits appended one by one cost less than a copy.
  std::string* texts[3] = {form.Stored(forms::Style::kText), form.Stored(forms::Style::kAscii),
                           form.Stored(forms::Style::kLatex)};
  for (const char* c = text; c != end; ++c) {
    for (std::string* t : texts) t->push_back(*c);
  }
}

bool ShowsInteger(const std::string& ascii, slong v) {
  slong value;
  return EvaluateInteger(ascii, value) && value == v;
}

bool ShowsRoot(const std::string& ascii, const std::vector<Q>& roots, std::size_t j) {
  Acb value;
  if (!Evaluate(ascii, kPrec, value.v) || !arb_contains_zero(acb_imagref(value.v))) return false;
  if (IsPoint(value.v, roots[j])) return true;
  for (std::size_t k = 0; k < roots.size(); ++k) {
    if ((arb_contains_fmpq(acb_realref(value.v), roots[k].v) != 0) != (k == j)) return false;
  }
  return true;
}

}  // namespace forms
}  // namespace exact
