#pragma once

#include <array>
#include <optional>
#include <string>

#include "window.h"

namespace command {

// The main window as a plain record of texts, for running the solve command
// without a screen: the tests, the benchmarks and the fuzz targets.
// Controls are indexed by their numbers (edits[1] is Edit1); index 0 is
// unused.
class TextWindow : public Window {
 public:
  // Everything empty and hidden.
  TextWindow() = default;
  // The window as a coefficient change leaves it: Edit1 to Edit5 hold the
  // given texts, the root boxes are empty, the labels carry their start-up
  // captions, and the report (Label17) is empty and hidden.
  explicit TextWindow(const std::array<std::string, 5>& coefficients);

  std::string EditText(int edit) const override;
  void SetEditText(int edit, const std::string& text) override;
  std::string LabelCaption(int label) const override;
  void SetLabelCaption(int label, const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void FocusEdit(int edit) override;
  void SetLabelVisible(int label, bool visible) override;

  std::array<std::string, 14> edits;
  std::array<std::string, 18> labels;
  std::array<bool, 18> visible{};
  std::optional<std::string> message;  // the last message box's text
  int focus = 0;                       // the box given the focus, 0 for none
};

}  // namespace command
