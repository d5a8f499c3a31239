#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "root.h"
#include "window.h"

// The main window as a plain record of texts, for running the solve command
// without a screen. It starts as the window is after a coefficient change:
// Edit1 to Edit5 hold the given texts, Edit6 to Edit13 are empty, the labels
// carry their start-up captions, and Label17 is empty and hidden.
class RecordWindow : public Window {
 public:
  explicit RecordWindow(const std::array<std::string, 5>& coefficients);

  std::string EditText(int edit) const override;
  void SetEditText(int edit, const std::string& text) override;
  std::string LabelCaption(int label) const override;
  void SetLabelCaption(int label, const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void FocusEdit(int edit) override;
  void SetLabelVisible(int label, bool visible) override;
  void RootsShown(int block, const Root* roots, int count) override;

  bool LabelVisible(int label) const;
  // The text of the message box, if one was shown.
  const std::optional<std::string>& Message() const { return message_; }
  // The edit box that was given the focus, 0 for none.
  int Focus() const { return focus_; }
  // The exact roots of each result block written so far, block 1 first.
  const std::vector<std::vector<Root>>& Blocks() const { return blocks_; }

 private:
  std::array<std::string, 14> edits_;   // [1] to [13]
  std::array<std::string, 18> labels_;  // [1] to [17]
  std::array<bool, 18> visible_{};
  std::optional<std::string> message_;
  int focus_ = 0;
  std::vector<std::vector<Root>> blocks_;
};
