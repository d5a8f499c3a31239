#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_roots.h"
#include "text_window.h"

// A UTF-8 text as a JSON string literal, quotes included. Quotes, backslashes
// and every control character are escaped; a byte that is not part of a
// well-formed UTF-8 sequence becomes U+FFFD, so the result is always valid
// JSON whatever bytes the coefficients brought in.
std::string JsonString(std::string_view text);
// The same literal, appended to out.
void AppendJsonString(std::string& out, std::string_view text);

// "%.17g" of a value (the C library's text, in the "C" locale).
std::string ExactNumberText(double value);

// Writes one run as a JSON object on one line, appended to out:
// - the texts of Edit6 to Edit13 and Label7 to Label17, the
//   missing-coefficient message and the box it focuses, the error box text
//   (absent ones null), and "roots", the exact roots of each result block
//   as [Re, Im] pairs of "%.17g" strings;
// - then, for programs, "case" (the kind of equation, null when the command
//   did not accept all five coefficients), "methods" (the method of each
//   block) and "residuals" (per block, per root, [re, im] as JSON numbers in "%.17g";
//   an empty list for the linear case, which has no report, and null for a
//   block whose residuals ended in a fault);
// - with exact roots given, last "exact" ({"status", "roots": [{"re", "im",
//   "multiplicity"}]}, the parts as 17-digit strings with ".") and "errors"
//   (per block, per root, the relative error against the nearest exact
//   root, absolute where that root is 0); both null when the command did
//   not accept all five coefficients. Without exact roots both are left out.
//
// The writer keeps the escaped form of the captions it last saw, label by
// label: from one run to the next they rarely change, and escaping their
// Cyrillic texts again would be most of the work.
class WindowJsonWriter {
 public:
  // `exact` null leaves the exact roots out; `with_exact` says whether
  // this run has the two keys at all.
  void Append(std::string& out, const TextWindow& window, const std::string* error,
              bool with_exact = false, const exact::Result* exact = nullptr);

  // The significant digits of the exact roots' "re" and "im" (--digits).
  int digits = 17;

 private:
  struct Escaped {
    std::string raw;
    std::string json;
  };
  // The escaped caption of a label, from the cache.
  const std::string& Caption(int label, const std::string& caption);
  // The report as a JSON string at p, its section titles from a cache.
  char* PutReport(char* p, std::string_view report);
  // A buffer of at least `size` bytes, kept from run to run.
  char* Room(std::size_t size);

  std::array<Escaped, 18> captions_;
  static constexpr std::size_t kTitleCache = 16;
  std::vector<Escaped> titles_;
  std::unique_ptr<char[]> scratch_;
  std::size_t scratch_size_ = 0;
};

// One run's object as a string, without the final newline.
std::string WindowJson(const TextWindow& window, const std::optional<std::string>& error);
