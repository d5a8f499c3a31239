// exact::Forms and exact::RoundRoots on five arbitrary coefficient texts.
// They must return within their budgets (the run's -timeout catches a
// hang), allocate within bounds, and hold together:
//   - forms for every root of a certified result, none otherwise;
//   - no form fails its check (FormCheckFailures stays 0);
//   - every text within the cap, a capped one saying so;
//   - a closed form's ASCII text read back lies within 2^-40 of its
//     root's 17 digits (relative);
//   - digits on demand at 17 give re17 and im17 for a certified root.
// Input: the five texts separated by newline bytes, a sixth field whose
// first byte picks the separator (separator.h) and whose second the
// digits asked for (1 to 256).

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <acb.h>

#include "exact_roots.h"
#include "forms/evaluate.h"
#include "forms/forms.h"
#include "number_text.h"
#include "separator.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "exact forms: %s\n", what);
  std::abort();
}

bool Same(const exact::Decimal& a, const exact::Decimal& b) {
  return a.negative == b.negative && a.digits == b.digits && a.exponent == b.exponent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::array<std::string, 6> fields = SplitFields(input);
  SetSeparatorFromByte(fields[5].empty() ? 0 : static_cast<std::uint8_t>(fields[5][0]));
  const int digits = fields[5].size() > 1 ? 1 + static_cast<std::uint8_t>(fields[5][1]) : 30;
  const std::string separator = command::DecimalSeparator();
  const exact::Result r =
      exact::Solve({fields[0], fields[1], fields[2], fields[3], fields[4]}, separator);

  const std::vector<exact::Form> forms = exact::Forms(r, separator);
  if (r.status == exact::Status::kCertified ? forms.size() != r.roots.size() : !forms.empty()) {
    Fail("forms for other than every root of a certified result");
  }
  if (exact::FormCheckFailures() != 0) Fail("a form failed its check");
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const exact::Form& f = forms[i];
    const std::string text = exact::FormText(f, exact::forms::Style::kText);
    if (text.size() > 4 * exact::kMaxFormChars + 64) Fail("a text beyond its cap");
    if (f.capped != (text.find("(сокращено)") != std::string::npos)) Fail("capped unsaid");
    if (!f.closed || f.capped) continue;
    const std::string ascii = exact::FormText(f, exact::forms::Style::kAscii);
    acb_t v, root;
    acb_init(v);
    acb_init(root);
    // A form may cancel (a difference of two close radicals, or the cos
    // form of a root 10^-4000 beside roots 10^2000): more bits until its
    // ball is narrow, as many as the forms' own check may use for
    // coefficients of thousands of digits.
    slong prec = 128;
    for (;; prec *= 2) {
      if (!exact::forms::Evaluate(ascii, prec, v)) Fail("an ASCII form that does not read");
      if (acb_rel_accuracy_bits(v) >= 60 || prec >= (1L << 18)) break;
    }
    arb_set_str(acb_realref(root), exact::ToText(r.roots[i].re17).c_str(), prec);
    arb_set_str(acb_imagref(root), exact::ToText(r.roots[i].im17).c_str(), prec);
    acb_sub(v, v, root, prec);
    mag_t error, size;
    mag_init(error);
    mag_init(size);
    acb_get_mag(error, v);
    acb_get_mag(size, root);
    mag_mul_2exp_si(size, size, -40);
    if (mag_cmp(error, size) > 0 && !acb_is_zero(root)) Fail("a form away from its root");
    mag_clear(error);
    mag_clear(size);
    acb_clear(v);
    acb_clear(root);
  }

  const std::vector<exact::RoundedRoot> rounded = exact::RoundRoots(r, 17);
  for (std::size_t i = 0; i < rounded.size(); ++i) {
    if (!r.roots[i].certified || !rounded[i].certified) continue;
    if (!Same(rounded[i].re, r.roots[i].re17) || !Same(rounded[i].im, r.roots[i].im17)) {
      Fail("17 digits on demand differ from re17, im17");
    }
  }
  if (exact::RoundRoots(r, digits).size() != (r.state ? r.roots.size() : 0)) {
    Fail("digits on demand for other than every root");
  }
  return 0;
}
