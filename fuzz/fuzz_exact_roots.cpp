// exact::Solve on five arbitrary coefficient texts. It must return within
// its budget (the run's -timeout catches a hang), allocate within bounds,
// and give a result that holds together:
//   - kAll exactly when every text reads as zero, kNone for a constant or
//     for a text the coefficient grammar refuses, and no roots then;
//   - certified: the multiplicities add up to the degree, a real root's
//     imaginary part is "0", the complex roots come in conjugate pairs,
//     the upper one first, and Round at 17 digits gives re17 and im17;
//   - the order: real roots ascending, then the pairs by real part.
//   - a text the command accepts with a non-zero value is non-zero here
//     too: the exact degree is at least that of the extended values;
//   - every root's enclosure texts (written on demand) exist;
//   - the independent check of the certificate (exact_check) finds
//     nothing wrong.
// Input: the five texts separated by newline bytes (missing ones empty);
// a sixth field, when there is one, picks the decimal separator by its
// first byte (separator.h), else ".".

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check_certificate.h"
#include "errors.h"
#include "exact_roots.h"
#include "number_text.h"
#include "separator.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "exact roots: %s\n", what);
  std::abort();
}

// The value of a decimal as a long double, for the order checks only.
long double Approximate(const exact::Decimal& d) {
  return std::strtold(exact::ToText(d).c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::array<std::string, 6> fields = SplitFields(input);
  SetSeparatorFromByte(fields[5].empty() ? 0 : static_cast<std::uint8_t>(fields[5][0]));
  const std::string separator = command::DecimalSeparator();
  const std::array<std::string, 5> texts = {fields[0], fields[1], fields[2], fields[3], fields[4]};

  // The command's reading of the same texts.
  int command_degree = -1;
  bool accepted = true;
  for (int i = 0; i < 5 && accepted; ++i) {
    try {
      if (command::ParseReal(texts[i]) != 0 && command_degree < 0) command_degree = 4 - i;
    } catch (const command::ConvertError&) {
      accepted = false;
    }
  }

  exact::Budget budget;
  const exact::Result r = exact::Solve(texts, separator, budget);
  if (r.status == exact::Status::kAll || r.status == exact::Status::kNone) {
    if (!r.roots.empty()) Fail("roots with kAll or kNone");
  }
  if (accepted && r.status != exact::Status::kAll && r.degree < command_degree) {
    Fail("a non-zero coefficient read as zero");
  }
  if (accepted && command_degree >= 1 && r.status == exact::Status::kNone) {
    Fail("an equation the command solves has no roots");
  }
  // The enclosure texts, written on demand, for every root found.
  for (std::size_t i = 0; i < r.roots.size(); ++i) {
    for (bool imag : {false, true}) {
      const exact::Enclosure e = exact::EnclosureOf(r, i, imag);
      if (e.mid.empty() || e.rad.empty() || e.rad[0] == '-') Fail("an enclosure without texts");
    }
  }
  const std::vector<std::string> failures = exact_check::CheckCertificate(texts, separator, r);
  for (const std::string& failure : failures) std::fprintf(stderr, "check: %s\n", failure.c_str());
  if (!failures.empty()) Fail("the independent check refuses the certificate");
  if (r.status != exact::Status::kCertified) return 0;

  int total = 0;
  bool complex_seen = false;
  long double previous_re = -HUGE_VALL;
  for (std::size_t i = 0; i < r.roots.size(); ++i) {
    const exact::ExactRoot& root = r.roots[i];
    if (!root.certified) Fail("a root not certified in a certified result");
    total += root.multiplicity;
    exact::Decimal re, im;
    if (!exact::Round(r, i, false, 17, re) || !exact::Round(r, i, true, 17, im)) {
      Fail("Round does not decide a certified root");
    }
    if (exact::ToText(re) != exact::ToText(root.re17) ||
        exact::ToText(im) != exact::ToText(root.im17)) {
      Fail("Round differs from re17 / im17");
    }
    const bool real = root.im17.digits == "0";
    if (real && complex_seen) Fail("a real root after a complex one");
    const long double value = Approximate(root.re17);
    if (real) {
      if (value < previous_re) Fail("real roots out of order");
    } else {
      if (!complex_seen) previous_re = -HUGE_VALL;
      complex_seen = true;
      if (root.im17.negative || i + 1 >= r.roots.size()) Fail("a pair not upper root first");
      const exact::ExactRoot& mirror = r.roots[i + 1];
      if (exact::ToText(mirror.re17) != exact::ToText(root.re17) || !mirror.im17.negative ||
          mirror.im17.digits != root.im17.digits || mirror.im17.exponent != root.im17.exponent ||
          mirror.multiplicity != root.multiplicity) {
        Fail("a complex root without its conjugate");
      }
      if (value < previous_re) Fail("pairs out of order");
      total += mirror.multiplicity;
      ++i;
    }
    previous_re = value;
  }
  if (total != r.degree) Fail("multiplicities do not add up to the degree");
  return 0;
}
