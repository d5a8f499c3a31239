// SolveEquation on five arbitrary coefficient texts, on a window that only
// keeps what is written. The run must end in one of three ways:
//   - results: Edit6 written and every heading label Label7 to Label16 set;
//   - a missing coefficient: its message shown, the focus given to its box,
//     and nothing written;
//   - an Error: either the conversion error of one of the five texts, with
//     nothing written, or one of the three floating-point errors.
// Anything else (another exception, a crash, a sanitizer report) is a
// finding.
//
// Input: the five texts separated by newline bytes (missing ones empty);
// a sixth field, when there is one, picks the decimal separator by its
// first byte (separator.h), else ".".

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "separator.h"
#include "solve_equation.h"
#include "text_window.h"

namespace {

// The missing-coefficient messages; the third ends in the Cyrillic capital Es.
const char* const kMissing[5] = {
    "Введите коэффициент A",
    "Введите коэффициент B",
    "Введите коэффициент С",
    "Введите коэффициент D",
    "Введите коэффициент E",
};

const char* const kFloatMessages[3] = {"Invalid floating point operation",
                                       "Floating point division by zero",
                                       "Floating point overflow"};

// The plain text window, counting what the command does to it.
class KeepingWindow : public command::TextWindow {
 public:
  void SetEditText(int edit, const std::string& text) override {
    command::TextWindow::SetEditText(edit, text);
    edit_set.at(edit) = true;
    ++writes;
  }
  void SetLabelCaption(int label, const std::string& caption) override {
    command::TextWindow::SetLabelCaption(label, caption);
    label_set.at(label) = true;
    ++writes;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void FocusEdit(int edit) override { focus_given.push_back(edit); }
  void SetLabelVisible(int, bool) override { ++visibility_changes; }

  std::array<bool, 14> edit_set{};
  std::array<bool, 18> label_set{};
  std::vector<std::string> messages;
  std::vector<int> focus_given;
  int writes = 0;
  int visibility_changes = 0;
};

[[noreturn]] void Fail(const char* what, const std::array<std::string, 5>& texts) {
  std::fprintf(stderr, "%s\n", what);
  for (int i = 0; i < 5; ++i) std::fprintf(stderr, "  Edit%d \"%s\"\n", i + 1, texts[i].c_str());
  std::abort();
}

bool IsMissing(const std::string& text) { return text.empty() || text == "-"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::array<std::string, 5> texts;
  std::size_t start = 0;
  int field = 0;
  std::string separator_field;
  for (; field < 6 && start <= input.size(); ++field) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    if (field < 5) {
      texts[field] = input.substr(start, end - start);
    } else {
      separator_field = input.substr(start, end - start);
    }
    start = end + 1;
  }
  SetSeparatorFromByte(separator_field.empty() ? 0 : separator_field[0]);

  KeepingWindow window;
  for (int i = 0; i < 5; ++i) window.edits[i + 1] = texts[i];

  int first_missing = 0;
  for (int i = 0; i < 5 && first_missing == 0; ++i) {
    if (IsMissing(texts[i])) first_missing = i + 1;
  }

  solvers::ResetFloatState();
  try {
    command::SolveEquation(window);
  } catch (const command::ConvertError& error) {
    if (first_missing != 0) Fail("conversion error despite a missing coefficient", texts);
    bool quotes_a_text = false;
    for (const std::string& text : texts) {
      quotes_a_text = quotes_a_text || error.Message() == command::ConvertError(text).Message();
    }
    if (!quotes_a_text) Fail(("conversion error of no text: " + error.Message()).c_str(), texts);
    if (window.writes != 0) Fail("conversion error after a write", texts);
    return 0;
  } catch (const solvers::FloatError& error) {
    bool known = false;
    for (const char* message : kFloatMessages)
      known = known || command::ErrorMessage(error) == message;
    if (!known)
      Fail(("unknown floating-point message: " + command::ErrorMessage(error)).c_str(), texts);
    return 0;
  }
  // Any other exception leaves this function and libFuzzer reports it.

  if (window.visibility_changes != 0) Fail("the command changed what is visible", texts);
  if (first_missing != 0) {
    if (window.messages.size() != 1 || window.messages[0] != kMissing[first_missing - 1] ||
        window.focus_given.size() != 1 || window.focus_given[0] != first_missing ||
        window.writes != 0) {
      Fail("wrong missing-coefficient outcome", texts);
    }
    return 0;
  }
  if (!window.messages.empty() || !window.focus_given.empty()) {
    Fail("message without a missing text", texts);
  }
  // Faults are found where a value is stored; one that reached no stored
  // value would have gone unreported.
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) {
    Fail("a solve that returned left a fault flag", texts);
  }
  if (!window.edit_set[6] || window.edits[6].empty()) Fail("no result in Edit6", texts);
  for (int label = 7; label <= 16; ++label) {
    if (!window.label_set[label]) Fail("a heading label left unset", texts);
  }
  return 0;
}
