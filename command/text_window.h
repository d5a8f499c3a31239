#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "result_layout.h"
#include "root.h"
#include "window.h"

// The main window as a plain record of texts, for running the solve command
// without a screen: the console front end, the tests, the benchmarks and the
// fuzz targets. Controls are indexed by their numbers (edits[1] is Edit1);
// index 0 is unused.
class TextWindow : public Window {
 public:
  // Everything empty and hidden.
  TextWindow() = default;
  // The window as a coefficient change leaves it: Edit1 to Edit5 hold the
  // given texts, the root boxes are empty, the labels carry their start-up
  // captions, and the report (Label17) is empty and hidden.
  explicit TextWindow(const std::array<std::string, 5>& coefficients);

  std::string EditText(int edit) const override;
  void ReadEditText(int edit, std::string& into) const override;
  void SetEditText(int edit, const std::string& text) override;
  std::string LabelCaption(int label) const override;
  void SetLabelCaption(int label, const std::string& caption) override;
  void AppendLabelCaption(int label, const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void FocusEdit(int edit) override;
  void SetLabelVisible(int label, bool visible) override;
  void CaseChosen(EquationCase kind) override;
  void RootsShown(int block, Method method, const Root* roots, int count) override;
  void ResidualsShown(int block, const Root* residuals, int count) override;

  // The roots behind one block's texts, as the command gave them, and
  // their residuals once told. Fixed arrays: a batch refills the same
  // blocks line after line without allocating.
  struct ShownBlock {
    Method method = Method::kLinear;
    int root_count = 0;
    std::array<Root, kRootsPerBlock> roots{};
    int residual_count = -1;  // -1: no residuals told
    std::array<Root, kRootsPerBlock> residuals{};
  };

  std::array<std::string, 14> edits;
  std::array<std::string, 18> labels;
  std::array<bool, 18> visible{};
  std::optional<std::string> message;  // the last message box's text
  int focus = 0;                       // the box given the focus, 0 for none
  std::optional<EquationCase> equation_case;
  std::vector<ShownBlock> blocks;      // in block order
  // Bit i set: Edit i, or Label i, was written through Window since these
  // were last cleared (a batch restores only those for the next line).
  std::uint32_t written_edits = 0, written_labels = 0;
};
