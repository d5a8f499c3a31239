#pragma once

// What one run of the solve command computed, as a value: the case, each
// result block with its roots, texts and residuals, the report, and where
// a fault ended it. No window is involved; a window is written from it by
// Show (show.h), the console prints it, the window keeps the last one for
// its tooltips, menus and copied text.

#include <array>
#include <optional>
#include <string>

#include "errors.h"
#include "result_layout.h"
#include "root.h"

namespace command {

// The five coefficient texts as typed, A to E.
using Texts = std::array<std::string, 5>;

// What ended a run: a text that is no number (its text kept whole), or a
// floating-point fault of a store.
struct Fault {
  enum class Kind { kConversion, kFloat };
  Kind kind = Kind::kFloat;
  std::string text;                                    // the coefficient text, kConversion
  solvers::FloatError::Kind float_kind = solvers::FloatError::Kind::Overflow;  // kFloat

  // The error as the command raises it, and its message.
  [[noreturn]] void Raise() const;
  std::string Message() const;
};

// One result block as the command filled it. A block is only here once its
// roots were computed: a fault inside its method leaves it out, a fault in
// its residuals leaves it without them.
struct Block {
  Method method = Method::kLinear;
  const char* heading = "";  // the heading over the block
  int count = 0;             // roots, 1 to kRootsPerBlock
  std::array<solvers::Root, kRootsPerBlock> roots{};
  std::array<std::string, kRootsPerBlock> texts;  // the root boxes' texts
  // The residuals and their report section: a title and one line a root,
  // joined by the report's line break. False for the linear case, which has
  // no report, and for residuals that ended in a fault.
  bool has_residuals = false;
  std::array<solvers::Root, kRootsPerBlock> residuals{};
  const char* report_title = "";
  std::string report_lines;

  // False when the run was solved without texts: texts and report_lines
  // stay empty, the numbers are all there.
  bool with_texts = true;

  // "x1 = " to "x4 = ", " x = " for the linear root.
  const char* RootLabel(int row) const;
};

struct Solution {
  Texts texts;
  std::string separator;  // the decimal separator the texts were read with

  // 1 to 5: the first coefficient that is missing (its message is shown and
  // it takes the focus); 0 when all five were typed.
  int missing = 0;
  // Set once all five coefficients were converted and stored: from here on
  // the texts are numbers the command accepted, whatever a method raises.
  std::optional<EquationCase> kind;
  // The constant case's one text in the first root box; empty otherwise.
  std::string answer;
  int block_count = 0;
  std::array<Block, kBlockCount> blocks;
  std::optional<Fault> fault;
  // False for a run solved without the root boxes' texts and the report
  // lines (see Solve): a writer that lays them out from the numbers, or
  // needs only the numbers, saves their digits.
  bool with_texts = true;
  // False for a run whose caller shows no residuals: a block's residuals
  // are then computed only where they might fault (the fault has to end the
  // run where it would), and has_residuals says whether they were.
  bool with_residuals = true;

  // True when the run went through without a message or an error.
  bool Succeeded() const { return missing == 0 && !fault; }
};

// The message box text for a missing coefficient (1 to 5).
const char* MissingMessage(int edit);

// The text of root box `edit` (6 to 13) and the caption of label `label`
// (7 to 16, one of the command's constant texts) after Show on a window as
// a coefficient change leaves it (root boxes and report empty, the labels
// with their start-up captions). The report is ReportText.
const std::string& ShownEditText(const Solution& solution, int edit);
const char* ShownLabel(const Solution& solution, int label);

// The residual report: the blocks' sections, each its title and its lines,
// joined by the report's line break; empty when no block has residuals.
std::string ReportText(const Solution& solution);
void AppendReportText(std::string& out, const Solution& solution);

}  // namespace command
