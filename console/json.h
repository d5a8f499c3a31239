#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_roots.h"
#include "number_texts.h"
#include "result_layout.h"
#include "solution.h"

// A UTF-8 text as a JSON string literal, quotes included. Quotes, backslashes
// and every control character are escaped; a byte that is not part of a
// well-formed UTF-8 sequence becomes U+FFFD, so the result is always valid
// JSON whatever bytes the coefficients brought in.
std::string JsonString(std::string_view text);
// The same literal, appended to out.
void AppendJsonString(std::string& out, std::string_view text);
// The same literal made from before's (as the roots' forms are): the same
// bytes for any two texts.
std::string JsonStringLike(std::string_view text, std::string_view before);

// "%.17g" of a value (the C library's text, in the "C" locale).
std::string ExactNumberText(double value);

// Writes one run as a JSON object on one line, appended to out, from its
// Solution:
// - the texts Edit6 to Edit13 and Label7 to Label17 would hold after the
//   run on a window fresh from a coefficient change, the missing-coefficient
//   message and the box it focuses, the error box text (absent ones null),
//   and "roots", the roots of each result block as [Re, Im] pairs of
//   "%.17g" strings;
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
// Every caption and title is one of the command's constant texts: the
// writer keeps each one's escaped form, so their Cyrillic is escaped once.
// The root boxes' texts and the report lines are written from the numbers
// (each number's digits made once for both of its texts), so a Solution
// solved without its texts gives the same object.
using BlockTexts = std::array<std::array<cli::NumberTexts, 4>, command::kRootsPerBlock>;

class WindowJsonWriter {
 public:
  // `exact` null leaves the exact roots out; `with_exact` says whether
  // this run has the two keys at all.
  void Append(std::string& out, const command::Solution& solution, const std::string* error,
              bool with_exact = false, const exact::Result* exact = nullptr);

  // The significant digits of the exact roots' "re" and "im" (--digits).
  int digits = 17;

 private:
  struct Escaped {
    const char* raw = nullptr;
    std::string json;
  };
  // The escaped form of a constant text, from the cache. `slot` names the
  // place it goes (a label, a title): each place remembers its last text,
  // which from one object to the next rarely changes.
  const std::string& Constant(const char* text, int slot);
  // The decimal separator as it stands inside a JSON string.
  std::string_view Separator();
  // The report as a JSON string at p.
  char* PutReport(char* p, const command::Solution& solution);
  // A buffer of at least `size` bytes, kept from run to run.
  char* Room(std::size_t size);

  // Deques: a reference handed out stays good while more are added. Only
  // the command's constant texts come here, a few dozen; past the bound a
  // text is escaped afresh into spill_, which each object starts empty.
  static constexpr std::size_t kCache = 128;
  std::deque<Escaped> constants_;
  std::deque<std::string> spill_;
  static constexpr int kSlots = 24;
  std::array<const Escaped*, kSlots> last_{};
  std::unique_ptr<char[]> scratch_;
  std::string separator_raw_, separator_json_;
  // Per block, per root: the texts of the root's Re and Im and of its
  // residual's Re and Im.
  std::array<BlockTexts, command::kBlockCount> texts_;
  std::size_t scratch_size_ = 0;
  // Per exact root, the three texts of a described root's form, written
  // here (their room kept from run to run) before they are escaped.
  std::vector<std::array<std::string, 3>> form_texts_;
};

// One run's object as a string, without the final newline.
std::string WindowJson(const command::Solution& solution, const std::optional<std::string>& error);
